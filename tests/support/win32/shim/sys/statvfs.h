// Tests on Windows: a disk of their own cannot be mounted, so its free room is never asked.
#pragma once

#include <cerrno>

struct statvfs {
  unsigned long f_bsize, f_frsize;
  unsigned long long f_blocks, f_bfree, f_bavail;
};
inline int statvfs(const char*, struct statvfs*) {
  errno = ENOSYS;
  return -1;
}
