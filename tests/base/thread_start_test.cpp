// Work that may run in the background is never lost when no thread can start: it runs where it
// was asked for, before the call returns.
#include "base/ThreadStart.h"

#include <gtest/gtest.h>

#include <system_error>

namespace nudax {
namespace {

TEST(StartThreadOrRunHere, RunsOnAThreadOfItsOwnOrHereWhenNoneCanStart) {
  for (const bool threadsStart : {true, false}) {
    SCOPED_TRACE(threadsStart ? "threads start" : "no thread can start");
    ThreadStarter previous;
    if (!threadsStart)
      previous = SetThreadStarter([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      });
    int runs = 0;
    bool onOwnThread = false;
    std::thread::id ranOn;
    std::thread t = StartThreadOrRunHere([&](bool own) {
      ++runs;
      onOwnThread = own;
      ranOn = std::this_thread::get_id();
    });
    EXPECT_EQ(t.joinable(), threadsStart);
    if (t.joinable()) t.join();
    if (!threadsStart) SetThreadStarter(std::move(previous));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(onOwnThread, threadsStart);
    EXPECT_EQ(ranOn == std::this_thread::get_id(), !threadsStart);
  }
}

}  // namespace
}  // namespace nudax
