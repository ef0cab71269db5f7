/*
 * Maps each wanted folder to one that exists and changes the watcher only by the difference, so
 * folders still wanted stay watched without a break.
 */
#include "app/qt/LinkFolderWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace nudax {

namespace {

QString ExistingFolder(const std::string& folder) {
  QString at = QFile::decodeName(QByteArray(folder.data(), static_cast<qsizetype>(folder.size())));
  // With /a present and /a/b missing, /a/b/c climbs to /a.
  while (!at.isEmpty() && !QFileInfo(at).isDir()) {
    const QString up = QFileInfo(at).path();
    // The root is its own parent; without this the loop would never end.
    if (up == at) return {};
    at = up;
  }
  return at;
}

}  // namespace

LinkFolderWatch::LinkFolderWatch(std::function<void()> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString&) {
    if (changed_) changed_();
  });
}

void LinkFolderWatch::Follow(const std::vector<std::string>& folders) {
  // Several missing folders may climb to the same one, which is watched once.
  QSet<QString> wanted;
  for (const std::string& folder : folders) {
    const QString at = ExistingFolder(folder);
    if (!at.isEmpty()) wanted.insert(at);
  }
  QStringList gone;
  for (const QString& at : watcher_.directories())
    if (!wanted.contains(at)) gone.push_back(at);
  // Qt warns when handed an empty list.
  if (!gone.isEmpty()) watcher_.removePaths(gone);
  QStringList added;
  for (const QString& at : wanted)
    if (!watcher_.directories().contains(at)) added.push_back(at);
  if (!added.isEmpty()) watcher_.addPaths(added);
}

}  // namespace nudax
