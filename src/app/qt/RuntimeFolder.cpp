#include "app/qt/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace nudax {

void NameRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const uid_t uid = ::geteuid();
  const QByteArray path = QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray::number(uid);
  ::mkdir(path.constData(), 0700);  // there already after the first start
  // Another user's folder, or a link in its place, must not receive our sockets.
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid) return;
  if ((st.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0) return;
  qputenv("XDG_RUNTIME_DIR", path);
}

}  // namespace nudax
