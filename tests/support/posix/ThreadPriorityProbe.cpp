#include "support/ThreadPriorityProbe.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nudax::test_support {

int ThisThreadsPriority() {
#ifdef __linux__
  // A thread's own nice value: the higher it is, the smaller the share.
  return -::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
#else
  return 0;
#endif
}

int LowestThreadPriority() { return -19; }

}  // namespace nudax::test_support
