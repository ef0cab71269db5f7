// A Find in Files search on a thread of its own, its results streamed into a found list.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "edit/FileSearch.h"

namespace nudax {

class FoundPane;

class FileSearchRun : public QObject {
  Q_OBJECT
 public:
  FileSearchRun(FoundPane& pane, QObject* parent = nullptr);
  ~FileSearchRun() override;

  // Stops a search under way, empties the list and starts this one.
  void Start(const FileSearchRequest& request);
  // Asks the search to end; it ends after the file it is reading.
  void Stop();
  bool Running() const { return running_; }
  // Waits for the search to end (for the tests and the end of the program).
  void Wait();

 signals:
  void finished();

 private:
  void Flush();
  void Finish();
  void ShowCounts();

  FoundPane& pane_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<FileMatches> pending_;
  bool flushPosted_ = false;
  std::unique_ptr<FileSearchCounts> counts_;
  QTimer tick_;  // the counts while a search runs, a few times a second
  bool running_ = false;
  bool stopped_ = false;
  unsigned run_ = 0;  // which search is under way
};

}  // namespace nudax
