// The program's answer to what each link leads to: at once from a cache, the disk asked on a
// thread of its own.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/ThreadStart.h"
#include "links/LinkLookup.h"
#include "links/LinkStatus.h"

namespace nudax {

// A file target's first answer is File (or Visited), and it is queued; the worker checks it by
// Delete Dead Links' rule, one folder listing per folder until Forget, and stores the answer by
// the joined path. Nothing the caller does waits on the disk, and the worker holds the lock only
// to take a job and to store its answer. Answers from before a Forget stay shown until their new
// ones come, so the marks do not flicker as the user types.
class LinkChecker : public LinkStatus {
 public:
  // Checks one file target; a FileFinder serves every check from one Forget to the next.
  using Check = std::function<LinkTarget(const LinkLookup&, std::string_view target, FileFinder&)>;
  // Starts the worker; may throw, as std::thread does when no thread can start.
  using StartThread = ThreadStarter;

  struct Options {
    Check check;        // CheckedTarget unless given
    StartThread start;  // nudax::StartThread, the program's one way to start a thread, unless given
    // The worker waits this long after a Forget before it asks the disk again, so a burst of
    // typing costs one check of the links in view, not one a key.
    std::chrono::milliseconds settle{100};
  };

  LinkChecker();
  explicit LinkChecker(Options options);
  // Stops the worker and waits for it: a listing under way ends at its next entry.
  ~LinkChecker() override;
  LinkChecker(const LinkChecker&) = delete;
  LinkChecker& operator=(const LinkChecker&) = delete;

  LinkTarget TargetOf(const std::string& shownPath, std::string_view target) override;
  void MarkVisited(const std::string& path) override;
  void Forget() override;
  void NewShowing() override;

  // The folders of the file targets asked about since the shown text was shown (a bounded number),
  // so the owner can watch them for files that come and go.
  std::vector<std::string> Folders() const;
  // Called on the asking thread, without the lock, when Folders has gained one; must not call back
  // in (a queued call to the owner).
  void SetFoldersChanged(std::function<void()> changed);

  // Called on the worker's thread once new answers are stored (once a batch, not once a link). It
  // must only hand the news to the owner's thread (a queued call), and never call back in. Waits
  // until a call of the function it replaces has returned.
  void SetAnswered(std::function<void()> answered);

  // What the checks cost so far, for the benchmark and the tests.
  struct Work {
    std::size_t checks = 0, listings = 0, stats = 0;
  };
  Work work() const;
  // True when no check is queued or under way.
  bool Idle() const;

 private:
  struct Entry {
    LinkKind kind = LinkKind::File;
    std::string where;
    unsigned answered = 0;  // the generation the answer was checked in; 0: never
    unsigned queued = 0;    // the generation it was last queued in
  };
  struct Job {
    std::string key, target;
    unsigned generation = 0;
  };

  void Run();
  void Serve();         // Run's loop; returns once stopped, throws when memory runs out
  void EnsureWorker();  // with mu_ held
  void Reset();         // with mu_ held: a new generation, nothing queued
  void Restart();       // with mu_ held: a new generation, no answer kept, no folder known

  Check check_;
  StartThread start_;
  std::chrono::milliseconds settle_;

  mutable std::mutex mu_;
  std::condition_variable wake_;
  std::function<void()> answered_;
  bool telling_ = false;  // answered_ runs, without the lock
  std::condition_variable toldAll_;
  std::string shown_;
  std::optional<LinkLookup> lookup_;
  unsigned generation_ = 1;
  std::chrono::steady_clock::time_point forgotAt_{};
  std::unordered_map<std::string, Entry> cache_;
  std::deque<Job> queue_;
  bool busy_ = false;  // the worker checks a job
  std::unordered_set<std::string> visited_;
  std::set<std::string> folders_;
  std::function<void()> foldersChanged_;
  Work work_;
  bool stop_ = false;
  bool cannotStart_ = false;  // until the next Forget
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace nudax
