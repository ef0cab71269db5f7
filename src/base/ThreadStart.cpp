// The one place the program starts a thread.
#include "base/ThreadStart.h"

#include <utility>

namespace nudax {
namespace {

// Empty until one is set, which means std::thread.
ThreadStarter& Starter() {
  static ThreadStarter starter;
  return starter;
}

}  // namespace

std::thread StartThread(std::function<void()> body) {
  const ThreadStarter& starter = Starter();
  return starter ? starter(std::move(body)) : std::thread(std::move(body));
}

std::thread StartThreadOrRunHere(const std::function<void(bool ownThread)>& body) {
  try {
    // The lambda copies body, since the caller's reference may be gone while the thread still
    // runs.
    return StartThread([body] { body(true); });
  } catch (...) {
    // Reached also when copying body fails; what body(false) throws goes to the caller.
    body(false);
    return {};
  }
}

ThreadStarter SetThreadStarter(ThreadStarter starter) { return std::exchange(Starter(), std::move(starter)); }

}  // namespace nudax
