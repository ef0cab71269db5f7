/*
 * Gives the calling thread's Win32 priority and the idle level to compare it with.
 */
#include "support/ThreadPriorityProbe.h"

#include <windows.h>

namespace nudax::test_support {

int ThisThreadsPriority() { return ::GetThreadPriority(::GetCurrentThread()); }

int LowestThreadPriority() { return THREAD_PRIORITY_IDLE; }

}  // namespace nudax::test_support
