#include "app/qt/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nudax {

#ifdef _WIN32
// Windows has no such folder, and Qt asks for none there.
void NameRuntimeFolder() {}
#else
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
#endif

}  // namespace nudax
