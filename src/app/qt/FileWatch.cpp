#include "app/qt/FileWatch.h"

#include <QFileInfo>

#include "files/OutsideChangeCommands.h"

namespace nudax {

namespace {
// Long enough for a save that writes a new file and renames it over the old one, or deletes and
// creates it; short enough to feel at once.
constexpr int kSettleMs = 150;
}  // namespace

FileWatch::FileWatch(Context& ctx, CommandRunner& runner, QObject* parent)
    : QObject(parent), ctx_(ctx), runner_(runner) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] { Handle(); });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString&) { Report(); });
  // The folder tells of the file coming back after a delete, which the file's own watch cannot.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString&) {
    if (!path_.empty() && !watcher_.files().contains(QString::fromStdString(path_)) &&
        QFileInfo::exists(QString::fromStdString(path_)))
      Report();
  });
}

void FileWatch::Follow() {
  const std::string now = ctx_.st.EditorShowsEntry() ? ctx_.st.CurrentPath() : std::string();
  if (now == path_) {
    Rewatch();
    return;
  }
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  settle_.stop();
  path_ = now;
  folder_.clear();
  if (path_.empty()) return;
  folder_ = QFileInfo(QString::fromStdString(path_)).absolutePath();
  Rewatch();
}

void FileWatch::Rewatch() {
  if (path_.empty()) return;
  const QString file = QString::fromStdString(path_);
  if (!watcher_.files().contains(file) && QFileInfo::exists(file)) watcher_.addPath(file);
  if (!folder_.isEmpty() && !watcher_.directories().contains(folder_)) watcher_.addPath(folder_);
}

void FileWatch::Report() { settle_.start(); }

void FileWatch::Handle() {
  if (path_.empty()) return;
  runner_.Run([this, path = path_] {
    // The shown file may have changed while the report waited; the watch follows that one now.
    if (path != path_) return;
    // A file replaced by a new one is watched anew: the watch followed the old one.
    Rewatch();
    ShownFileChanged(ctx_, path);
  });
}

}  // namespace nudax
