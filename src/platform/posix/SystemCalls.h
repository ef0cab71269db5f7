// The system calls that decide whether a replaced file is safely on disk, called through one
// table so that a test can watch them or make one fail.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace nudax::posix {

struct SystemCalls {
  std::function<ssize_t(int fd, const void* data, std::size_t n)> write;
  std::function<int(int fd)> fsync;
  std::function<int(const char* from, const char* to)> rename;
};

// The table in use; the real calls unless a test has put others in.
SystemCalls& Calls();

// Puts the real calls back when it goes out of scope, whatever a test put in meanwhile.
class ScopedSystemCalls {
 public:
  ScopedSystemCalls() : saved_(Calls()) {}
  ~ScopedSystemCalls() { Calls() = saved_; }
  ScopedSystemCalls(const ScopedSystemCalls&) = delete;
  ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;

 private:
  SystemCalls saved_;
};

}  // namespace nudax::posix
