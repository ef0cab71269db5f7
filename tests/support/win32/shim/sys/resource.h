// Tests on Windows: no file-size limit can be set; the tests that need one skip.
#pragma once

#include <cerrno>

using rlim_t = unsigned long long;
struct rlimit {
  rlim_t rlim_cur, rlim_max;
};
inline constexpr int RLIMIT_FSIZE = 1, RLIMIT_AS = 9, RLIMIT_DATA = 2;
inline constexpr rlim_t RLIM_INFINITY = ~rlim_t{0};
inline int getrlimit(int, rlimit* limit) {
  limit->rlim_cur = limit->rlim_max = RLIM_INFINITY;
  return 0;
}
inline int setrlimit(int, const rlimit*) {
  errno = EPERM;
  return -1;
}
