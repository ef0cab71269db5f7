#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace nudax {

void LowerThisThreadsPriority() {
#ifdef __linux__
  // On Linux a nice value belongs to a thread, and threads it starts afterwards inherit it. Ten
  // steps below the thread's own, so that it stays below a window that was started niced already.
  const auto self = static_cast<id_t>(::syscall(SYS_gettid));
  errno = 0;
  const int now = ::getpriority(PRIO_PROCESS, self);
  if (errno == 0) (void)::setpriority(PRIO_PROCESS, self, std::min(now + 10, 19));
#endif
}

// Linux passes the priority on by itself.
std::function<void()> AtThisThreadsPriority(std::function<void()> body) { return body; }

}  // namespace nudax
