/*
 * Picks the local files out of a drag and answers its enter, move and drop events; true means the
 * event was accepted, false that it is left as it came, for the caller to handle.
 */
#include "text/qt/FileDrops.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "text/qt/FileNames.h"

namespace nudax {

std::vector<std::string> DroppedPaths(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (!mime || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls()) {
    // A web link is skipped, so a mixed drag yields just its files.
    if (!url.isLocalFile()) continue;
    paths.push_back(FileNameBytes(url.toLocalFile()));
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
      // Without a callback the drop still counts as taken.
      if (onFiles) onFiles(std::move(paths));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace nudax
