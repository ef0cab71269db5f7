// A lower priority for work on threads of its own, on Windows, where a thread's priority is its own:
// threads started afterwards begin at the normal one unless they take it up themselves.
#include "platform/ThreadPriority.h"

#include <windows.h>

#include <utility>

namespace nudax {

namespace {

thread_local bool lowered = false;

}  // namespace

void LowerThisThreadsPriority() {
  lowered = ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL) != 0;
}

std::function<void()> AtThisThreadsPriority(std::function<void()> body) {
  if (!lowered) return body;
  return [body = std::move(body)] {
    LowerThisThreadsPriority();
    body();
  };
}

}  // namespace nudax
