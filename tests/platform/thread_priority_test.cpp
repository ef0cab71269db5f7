// Work the user waits on less than on the window (a search across files, the index of links) runs
// below the window's priority, on its own thread and on every thread the loop starts from there.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "base/ThreadStart.h"
#include "platform/ThreadPriority.h"
#include "support/ThreadPriorityProbe.h"
#include "text/ParallelFor.h"

namespace nudax {
namespace {

TEST(ThreadPriority, ALoweredThreadAndEveryThreadItStartsRunBelowTheWindow) {
  const int window = test_support::ThisThreadsPriority();
  if (window <= test_support::LowestThreadPriority()) GTEST_SKIP() << "this thread already runs at the lowest priority";
  int lowered = window;
  std::vector<int> pieces;
  std::mutex mutex;
  std::thread([&] {
    LowerThisThreadsPriority();
    lowered = test_support::ThisThreadsPriority();
    ParallelFor(4, [&](std::size_t) {
      const int mine = test_support::ThisThreadsPriority();
      std::lock_guard lock(mutex);
      pieces.push_back(mine);
    });
  }).join();
  EXPECT_LT(lowered, window);
  ASSERT_EQ(pieces.size(), 4u);
  for (const int piece : pieces) EXPECT_EQ(piece, lowered);
  // The window's own thread keeps its share, and so do the threads it starts.
  EXPECT_EQ(test_support::ThisThreadsPriority(), window);
  int fromWindow = 0;
  StartThread([&] { fromWindow = test_support::ThisThreadsPriority(); }).join();
  EXPECT_EQ(fromWindow, window);
}

}  // namespace
}  // namespace nudax
