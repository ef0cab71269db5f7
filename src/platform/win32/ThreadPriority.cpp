#include "platform/ThreadPriority.h"

#include <windows.h>

namespace nudax {

void LowerThisThreadsPriority() {
  // On Windows a thread's priority is its own: threads started afterwards begin at the normal one.
  (void)::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

}  // namespace nudax
