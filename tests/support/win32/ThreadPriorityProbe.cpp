#include "support/ThreadPriorityProbe.h"

#include <windows.h>

namespace nudax::testing {

int ThisThreadsPriority() { return ::GetThreadPriority(::GetCurrentThread()); }

}  // namespace nudax::testing
