#include "platform/qt/FileDrops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "platform/qt/FileNameText.h"

namespace nudax {

std::vector<std::string> DroppedPaths(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (!mime || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls()) {
    if (!url.isLocalFile()) continue;
#ifdef _WIN32
    // Names are UTF-16 there, which QUrl holds whole: "file:///C:/..." is the file "C:/...".
    paths.push_back(FileNameFromQt(url.toLocalFile()));
#else
    // The name's own bytes, from the address's escapes: QUrl::toLocalFile would decode them to
    // characters and lose the bytes of a name that is not UTF-8.
    QByteArray name = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!url.host().isEmpty()) name.prepend("//" + url.host(QUrl::FullyEncoded).toLatin1());
    paths.emplace_back(name.constData(), static_cast<size_t>(name.size()));
#endif
  }
  return paths;
}

bool TakeFileDrag(QDropEvent* e, const std::function<void(std::vector<std::string>)>& onFiles) {
  switch (e->type()) {
    case QEvent::DragEnter:
      if (DroppedPaths(e->mimeData()).empty()) return false;
      e->acceptProposedAction();
      return true;
    case QEvent::DragMove:
      // Checked cheaply on every move; the entry has already looked at the paths.
      if (!e->mimeData()->hasUrls()) return false;
      e->acceptProposedAction();
      return true;
    case QEvent::Drop: {
      auto paths = DroppedPaths(e->mimeData());
      if (paths.empty()) return false;
      e->acceptProposedAction();
      if (onFiles) onFiles(std::move(paths));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace nudax
