// The parallel loop: every piece runs once whether threads can be started or not, and an exception
// of a piece comes back to the caller after every thread has ended; the full passes over a text
// give the same answers without threads.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "text/ParallelFor.h"
#include "text/RandomText.h"
#include "text/ShownDocument.h"
#include "text/buffer/Document.h"

namespace nudax {
namespace {

// Starts the first `allowed` threads it is asked for, then fails as std::thread does when the
// system has none left; restores std::thread when it goes.
class LimitedThreads {
 public:
  explicit LimitedThreads(int allowed) {
    previous_ = SetThreadStarter([this, allowed](std::function<void()> body) {
      if (started_ >= allowed) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      ++started_;
      return std::thread(std::move(body));
    });
  }
  ~LimitedThreads() { SetThreadStarter(std::move(previous_)); }
  int started() const { return started_; }

 private:
  ThreadStarter previous_;
  int started_ = 0;
};

TEST(ParallelForTest, EveryPieceRunsOnceWithOrWithoutThreads) {
  struct Case {
    const char* name;
    int allowed;  // threads that can be started; -1 for no limit
  } cases[] = {{"threads", -1}, {"no thread", 0}, {"two threads", 2}};
  for (const Case& c : cases) {
    for (const std::size_t count : {std::size_t(1), std::size_t(2), std::size_t(7), std::size_t(64)}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(count) + " pieces");
      std::unique_ptr<LimitedThreads> limit;
      if (c.allowed >= 0) limit = std::make_unique<LimitedThreads>(c.allowed);
      std::vector<std::atomic<int>> runs(count);
      std::vector<std::thread::id> where(count);
      ParallelFor(count, [&](std::size_t k) {
        ++runs[k];
        where[k] = std::this_thread::get_id();
      });
      for (std::size_t k = 0; k < count; ++k) EXPECT_EQ(runs[k], 1) << k;
      EXPECT_EQ(where[0], std::this_thread::get_id());
      if (limit) {
        // The pieces beyond the threads that could start ran here.
        const std::size_t threaded = std::size_t(limit->started());
        EXPECT_LE(threaded, std::size_t(c.allowed));
        for (std::size_t k = threaded + 1; k < count; ++k) EXPECT_EQ(where[k], std::this_thread::get_id()) << k;
      }
    }
  }
}

TEST(ParallelForTest, APiecesExceptionComesBackAfterEveryThreadEnded) {
  struct Case {
    const char* name;
    std::size_t thrower;
    int allowed;
  } cases[] = {{"on a thread", 3, -1}, {"on the caller", 0, -1}, {"run here for want of a thread", 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<LimitedThreads> limit;
    if (c.allowed >= 0) limit = std::make_unique<LimitedThreads>(c.allowed);
    std::atomic<int> ended{0};
    const std::size_t count = 8;
    try {
      ParallelFor(count, [&](std::size_t k) {
        if (k == c.thrower) throw std::runtime_error("piece " + std::to_string(k));
        std::this_thread::sleep_for(std::chrono::milliseconds(k == 1 ? 30 : 1));
        ++ended;
      });
      ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "piece " + std::to_string(c.thrower));
    }
    // The slow piece on a thread of its own has ended before the exception arrived.
    if (c.allowed < 0 || c.allowed >= 1) {
      EXPECT_GE(ended.load(), 1);
    }
    if (c.thrower != 0 && c.allowed < 0) {
      EXPECT_EQ(ended.load(), int(count) - 1);
    }
  }
}

// A text large enough for every full pass to run in pieces, built with threads and without: the
// same lines, rows and offsets.
TEST(ParallelForTest, ADocumentWithoutThreadsIsTheSame) {
  test_support::RandomText r(5);
  std::string text;
  while (text.size() < (std::size_t(9) << 20)) text += r.Make(4000, false, 0.05);
  test_support::ShownDocument threaded;
  threaded.SetWidth(33);
  threaded.SetText(text);
  LimitedThreads none(0);
  test_support::ShownDocument alone;
  alone.SetWidth(33);
  alone.SetText(text);
  EXPECT_EQ(none.started(), 0);
  ASSERT_EQ(alone.LineCount(), threaded.LineCount());
  ASSERT_EQ(alone.RowCount(), threaded.RowCount());
  ASSERT_EQ(alone.CharCount(), threaded.CharCount());
  ASSERT_EQ(alone.encoding(), threaded.encoding());
  for (int k = 0; k < 3000; ++k) {
    const Pos p = r.Int64(0, Pos(text.size()));
    ASSERT_EQ(alone.LineOfPos(p), threaded.LineOfPos(p)) << p;
    ASSERT_EQ(alone.RowOfPos(p), threaded.RowOfPos(p)) << p;
    ASSERT_EQ(alone.CharIndexOfPos(p), threaded.CharIndexOfPos(p)) << p;
  }
  // A width change, which wraps in pieces too.
  alone.SetWidth(71);
  threaded.SetWidth(71);
  ASSERT_EQ(alone.RowCount(), threaded.RowCount());
}

}  // namespace
}  // namespace nudax
