// A stand-in for the window that the link checker tells of new answers: counts the tellings, and
// waits for the checker to finish what it was given.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "links/LinkChecker.h"

namespace nudax::test_support {

class Told {
 public:
  explicit Told(LinkChecker& checker) : checker_(checker) {
    checker.SetAnswered([this] {
      const std::lock_guard lock(mu_);
      ++count_;
      if (std::this_thread::get_id() == asker_) ++onAsker_;
      cv_.notify_all();
    });
  }
  ~Told() { checker_.SetAnswered({}); }
  int count() {
    const std::lock_guard lock(mu_);
    return count_;
  }
  // Tellings on the thread that asked: the checker must never tell from there.
  int onAsker() {
    const std::lock_guard lock(mu_);
    return onAsker_;
  }
  // Until nothing is queued or checked; false after a minute, which only a hung checker takes.
  bool Settle() {
    std::unique_lock lock(mu_);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!checker_.Idle()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      cv_.wait_for(lock, std::chrono::milliseconds(2));
    }
    return true;
  }
  // Until the count of tellings passes n; false after a minute.
  bool WaitForMoreThan(int n) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, std::chrono::minutes(1), [&] { return count_ > n; });
  }

 private:
  LinkChecker& checker_;
  std::mutex mu_;
  std::condition_variable cv_;
  int count_ = 0, onAsker_ = 0;
  std::thread::id asker_ = std::this_thread::get_id();
};

}  // namespace nudax::test_support
