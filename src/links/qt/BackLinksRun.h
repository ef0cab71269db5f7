// What Links Here on Qt: the link index kept for the shown file's folder, built and read on a
// thread of its own, its answers listed in a found list.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "links/LinkIndex.h"

namespace nudax {

class FoundPane;
struct FoundRow;

class BackLinksRun : public QObject {
  Q_OBJECT
 public:
  // reported: after each list, with the file, the links found, whether the index is whole and how
  // many files it read.
  using Reported = std::function<void(const std::string& path, std::size_t links, bool complete, std::size_t files)>;
  BackLinksRun(FoundPane& pane, Reported reported, QObject* parent = nullptr);
  ~BackLinksRun() override;

  // Lists the links to path from the files under folder; builds the index first where it does not
  // cover the folder yet. A request while one is under way follows it.
  void Show(const std::string& path, const std::string& folder);
  // A file written by the program or changed on disk: its links are read again.
  void Refresh(const std::string& path);
  bool Running() const { return running_; }
  void Wait();

 private:
  struct Request {
    std::string path, folder;
  };
  void Begin(Request request);
  void Done(std::vector<FoundRow>* rows, Request request, bool complete, std::size_t files);

  FoundPane& pane_;
  Reported reported_;
  std::unique_ptr<LinkIndex> index_;  // touched by the worker only while running_
  std::mutex mutex_;
  std::vector<std::string> refreshes_;  // arrived while the worker ran
  std::unique_ptr<Request> next_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  bool running_ = false;
  unsigned run_ = 0;
};

}  // namespace nudax
