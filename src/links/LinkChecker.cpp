#include "links/LinkChecker.h"

#include <utility>

#include "base/Failure.h"
#include "links/AnchorScan.h"
#include "links/LinkCheck.h"

namespace nudax {

namespace {

// More answers than any reading session shows; past it the cache starts again rather than grow
// with every link of a page of millions scrolled through.
constexpr std::size_t kMaxEntries = 1 << 16;
// The owner hears of answers at least this often while a long queue is worked through.
constexpr int kAnswersPerTelling = 64;
// Enough for the folders of any page in view; a page of links to more folders has the rest checked
// again only when it is shown again, the text changes or the window comes back into focus.
constexpr std::size_t kMaxFolders = 64;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

LinkChecker::LinkChecker() : LinkChecker(Options{}) {}

LinkChecker::LinkChecker(Options options)
    : check_(options.check ? std::move(options.check) : Check(CheckedTarget)),
      start_(options.start ? std::move(options.start) : StartThread(nudax::StartThread)),
      settle_(options.settle) {}

LinkChecker::~LinkChecker() {
  {
    const std::lock_guard lock(mu_);
    stop_ = true;
  }
  stopping_ = true;
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void LinkChecker::SetAnswered(std::function<void()> answered) {
  std::unique_lock lock(mu_);
  // Once this returns the old function is not running either, so its owner may go.
  toldAll_.wait(lock, [&] { return !telling_; });
  answered_ = std::move(answered);
}

LinkTarget LinkChecker::TargetOf(const std::string& shownPath, std::string_view target) {
  std::function<void()> tellFolders;
  LinkTarget answer;
  try {
    if (IsWebTarget(target)) return {LinkKind::Web, std::string(target)};
    std::unique_lock lock(mu_);
    if (!lookup_ || shownPath != shown_) {
      // Another text: its links lead from another folder, and "#part" names another file.
      Restart();
      shown_ = shownPath;
      lookup_.emplace(shownPath);
    }
    std::string key = lookup_->Joined(target);
    if (cache_.size() >= kMaxEntries && !cache_.contains(key)) {
      Reset();
      cache_.clear();
    }
    auto [it, fresh] = cache_.try_emplace(key);
    Entry& entry = it->second;
    if (fresh) {
      entry.where = key;
      if (folders_.size() < kMaxFolders) {
        std::string folder = FolderOf(key);
        if (!folder.empty() && folders_.insert(std::move(folder)).second) tellFolders = foldersChanged_;
      }
    }
    if (entry.answered != generation_ && entry.queued != generation_ && !cannotStart_) {
      queue_.push_back({std::move(key), std::string(target), generation_});
      entry.queued = generation_;
      EnsureWorker();
      wake_.notify_one();
    }
    answer = {entry.kind, entry.where};
    if (answer.kind == LinkKind::File && visited_.contains(answer.where)) answer.kind = LinkKind::Visited;
  } catch (...) {
    return {};  // not checked, as when no memory is left for the question
  }
  // The folder is watched once the next one is told, or not at all: its links are still checked.
  if (tellFolders) Quietly(tellFolders);
  return answer;
}

void LinkChecker::NewShowing() {
  Quietly([&] {
    const std::lock_guard lock(mu_);
    Restart();
    forgotAt_ = std::chrono::steady_clock::time_point::min();  // at once: a new text is no burst of typing
    cannotStart_ = false;
  });
}

std::vector<std::string> LinkChecker::Folders() const {
  const std::lock_guard lock(mu_);
  return {folders_.begin(), folders_.end()};
}

void LinkChecker::SetFoldersChanged(std::function<void()> changed) {
  const std::lock_guard lock(mu_);
  foldersChanged_ = std::move(changed);
}

void LinkChecker::MarkVisited(const std::string& path) {
  Quietly([&] {
    const std::lock_guard lock(mu_);
    visited_.insert(path);
  });
}

void LinkChecker::Forget() {
  Quietly([&] {
    const std::lock_guard lock(mu_);
    Reset();
    forgotAt_ = std::chrono::steady_clock::now();
    cannotStart_ = false;  // another try at a worker
  });
}

void LinkChecker::Reset() {
  ++generation_;
  queue_.clear();
}

void LinkChecker::Restart() {
  Reset();
  cache_.clear();
  folders_.clear();
}

void LinkChecker::EnsureWorker() {
  if (worker_.joinable() || cannotStart_) return;
  try {
    worker_ = start_([this] { Run(); });
  } catch (...) {
    // No thread: the links stay unchecked (File) rather than have the user interface wait on a
    // disk that may hang; the next Forget tries again.
    cannotStart_ = true;
    queue_.clear();
  }
}

LinkChecker::Work LinkChecker::work() const {
  const std::lock_guard lock(mu_);
  return work_;
}

bool LinkChecker::Idle() const {
  const std::lock_guard lock(mu_);
  return queue_.empty() && !busy_;
}

void LinkChecker::Run() {
  for (;;) {
    try {
      Serve();
      return;
    } catch (...) {
      // Out of memory for a job or an answer: that link stays unchecked, and the worker lives on
      // (an exception leaving a thread would end the program).
      try {
        const std::lock_guard lock(mu_);
        busy_ = false;
        telling_ = false;
        toldAll_.notify_all();
        if (stop_) return;
      } catch (...) {
        return;
      }
    }
  }
}

void LinkChecker::Serve() {
  FileFinder finder;
  finder.StopWhen(&stopping_);
  std::optional<LinkLookup> lookup;
  unsigned finderGeneration = 0;
  int untold = 0;
  std::unique_lock lock(mu_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    const auto settled = forgotAt_ + settle_;
    if (std::chrono::steady_clock::now() < settled) {
      wake_.wait_until(lock, settled, [&] { return stop_; });
      continue;  // the queue may have been renewed meanwhile
    }
    // The newest first: what is in view now, not what was scrolled past.
    Job job = std::move(queue_.back());
    queue_.pop_back();
    if (job.generation != finderGeneration) {
      // The disk may have changed since the last generation: every folder is listed afresh.
      finder = FileFinder();
      finder.StopWhen(&stopping_);
      lookup = lookup_;
      finderGeneration = job.generation;
    }
    busy_ = true;
    lock.unlock();

    const std::size_t listings = finder.listings(), stats = finder.stats();
    std::optional<LinkTarget> answer;
    try {
      answer = check_(*lookup, job.target, finder);
    } catch (...) {
      // A check that fails leaves its link unchecked, and the worker goes on with the next one.
      finder = FileFinder();
      finder.StopWhen(&stopping_);
    }

    lock.lock();
    busy_ = false;
    if (stop_) return;
    ++work_.checks;
    work_.listings += finder.listings() - std::min(finder.listings(), listings);
    work_.stats += finder.stats() - std::min(finder.stats(), stats);
    const auto it = cache_.find(job.key);
    if (it != cache_.end() && job.generation == generation_) {
      Entry& entry = it->second;
      entry.answered = generation_;
      const LinkKind kind = answer ? answer->kind : LinkKind::File;
      std::string where = answer ? std::move(answer->where) : job.key;
      // Only an answer that changes what is drawn is told: a check again after each edit that
      // finds the links as they were costs the window no paint.
      if (kind != entry.kind || where != entry.where) {
        entry.kind = kind;
        entry.where = std::move(where);
        ++untold;
      }
    }
    if (untold > 0 && (queue_.empty() || untold >= kAnswersPerTelling)) {
      untold = 0;
      telling_ = true;
      lock.unlock();
      // SetAnswered waits for telling_, so answered_ stays as it is. The owner hears of answers
      // it missed with the next ones, or when it draws anyway.
      if (answered_) Quietly(answered_);
      lock.lock();
      telling_ = false;
      toldAll_.notify_all();
    }
  }
}

}  // namespace nudax
