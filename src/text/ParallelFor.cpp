// The one parallel loop of the full passes over a text.
#include "text/ParallelFor.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "platform/ThreadPriority.h"

namespace nudax {

std::size_t HardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
  if (count == 0) return;
  if (count == 1) {
    work(0);
    return;
  }
  // Everything the loop needs is made before the first thread starts: once one runs, nothing
  // here may throw before it is joined.
  std::vector<std::exception_ptr> errors;
  std::vector<std::thread> pool;
  try {
    errors.resize(count);
    pool.reserve(count - 1);
  } catch (...) {
    // No room even to keep the threads: every piece on this thread.
    for (std::size_t k = 0; k < count; ++k) work(k);
    return;
  }
  // The pieces from `started` on got no thread of their own.
  std::size_t started = 1;
  for (; started < count; ++started) {
    try {
      // Work that gives way to the window does so on every thread of the loop.
      pool.push_back(StartThread(AtThisThreadsPriority([&work, &errors, started] {
        try {
          work(started);
        } catch (...) {
          errors[started] = std::current_exception();
        }
      })));
    } catch (...) {
      break;  // no thread (an address-space or thread limit): the rest on this thread
    }
  }
  try {
    work(0);
  } catch (...) {
    errors[0] = std::current_exception();
  }
  for (std::size_t k = started; k < count && !errors[0]; ++k) {
    try {
      work(k);
    } catch (...) {
      errors[k] = std::current_exception();
      break;
    }
  }
  for (std::thread& t : pool) t.join();
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace nudax
