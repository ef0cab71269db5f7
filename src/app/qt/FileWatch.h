// Watches the shown file for changes by other programs and hands each report to the command.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <string>

#include "model/CommandRunner.h"
#include "model/Context.h"

namespace nudax {

class FileWatch : public QObject {
  Q_OBJECT
 public:
  // A report is a command on the runner: one that comes while a command runs waits for it.
  FileWatch(Context& ctx, CommandRunner& runner, QObject* parent = nullptr);
  // Watches the file the editor shows now (nothing when it shows none); cheap when it is unchanged.
  void Follow();
  const std::string& Watched() const { return path_; }
  QFileSystemWatcher& watcher() { return watcher_; }

 private:
  void Report();
  void Handle();
  void Rewatch();

  Context& ctx_;
  CommandRunner& runner_;
  QFileSystemWatcher watcher_;
  std::string path_;
  QString folder_;
  QTimer settle_;  // a report waits a moment: a save by another editor may delete, then create
};

}  // namespace nudax
