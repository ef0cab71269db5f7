#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nudax {

void LowerThisThreadsPriority() {
#ifdef __linux__
  // On Linux a nice value belongs to a thread, and threads it starts afterwards inherit it.
  (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
#endif
}

// Linux passes the priority on by itself.
std::function<void()> AtThisThreadsPriority(std::function<void()> body) { return body; }

}  // namespace nudax
