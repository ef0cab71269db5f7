// A lower priority for work on threads of its own, on Windows, where a thread's priority is its own:
// threads started afterwards begin at the normal one unless they take it up themselves.
#include "platform/ThreadPriority.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace nudax {

namespace {

thread_local bool lowered = false;

}  // namespace

void LowerThisThreadsPriority() {
  // One step below the thread's own (below normal for a normal one), never as low as idle.
  const int now = ::GetThreadPriority(::GetCurrentThread());
  const int lower = now == THREAD_PRIORITY_ERROR_RETURN ? THREAD_PRIORITY_BELOW_NORMAL
                                                        : std::max(now - 1, static_cast<int>(THREAD_PRIORITY_LOWEST));
  lowered = ::SetThreadPriority(::GetCurrentThread(), lower) != 0;
}

std::function<void()> AtThisThreadsPriority(std::function<void()> body) {
  if (!lowered) return body;
  return [body = std::move(body)] {
    LowerThisThreadsPriority();
    body();
  };
}

}  // namespace nudax
