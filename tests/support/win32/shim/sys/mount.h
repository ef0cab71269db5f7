// Tests on Windows: no file system of their own can be mounted; the tests that need one skip.
#pragma once

#include <cerrno>

inline constexpr int MNT_DETACH = 2;
inline int mount(const char*, const char*, const char*, unsigned long, const void*) {
  errno = EPERM;
  return -1;
}
inline int umount2(const char*, int) { return -1; }
