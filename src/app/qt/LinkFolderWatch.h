// Watches the folders the links of the shown text lead into, so a file that another program
// creates or removes there is marked anew without waiting for an edit or the focus.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

namespace nudax {

class LinkFolderWatch : public QObject {
 public:
  // changed: something came or went in a watched folder.
  explicit LinkFolderWatch(std::function<void()> changed, QObject* parent = nullptr);
  // Watches exactly these folders; for one that does not exist, the nearest folder above it that
  // does, where it would appear.
  void Follow(const std::vector<std::string>& folders);
  QStringList Watched() const { return watcher_.directories(); }

 private:
  QFileSystemWatcher watcher_;
  std::function<void()> changed_;
};

}  // namespace nudax
