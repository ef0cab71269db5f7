// The few POSIX calls the tests make to set up their files, for the tests built for Windows
// (included before every test source there). Hard links and folders are real; what Windows has no
// counterpart for (owners, FIFOs, symbolic links without privilege) fails as an unsupported call,
// and the tests that rest on it are skipped on Windows with their reason.
#pragma once

#include <direct.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace nudax::test_support::posix_for_tests {
char* MakeTempFolder(char* pattern);
int HardLink(const char* from, const char* to);
}  // namespace nudax::test_support::posix_for_tests

inline char* mkdtemp(char* pattern) { return nudax::test_support::posix_for_tests::MakeTempFolder(pattern); }
inline int link(const char* from, const char* to) { return nudax::test_support::posix_for_tests::HardLink(from, to); }
inline int symlink(const char*, const char*) {
  errno = ENOSYS;
  return -1;
}
inline int mkfifo(const char*, int) {
  errno = ENOSYS;
  return -1;
}
inline int setenv(const char* name, const char* value, int) { return _putenv_s(name, value); }
inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
using uid_t = int;
using gid_t = int;
inline uid_t geteuid() { return 1000; }  // nobody is root, nobody changes identity
inline gid_t getegid() { return 1000; }
inline int seteuid(uid_t) { return -1; }
inline int setegid(gid_t) { return -1; }
inline constexpr int AT_FDCWD = -100;
inline int lstat(const char* path, struct stat* st) { return stat(path, st); }  // no symbolic links here
inline int fsync(int fd) { return _commit(fd); }
inline int chown(const char*, uid_t, gid_t) { return 0; }
inline constexpr int LOCK_SH = 1, LOCK_EX = 2, LOCK_NB = 4, LOCK_UN = 8;
inline int flock(int, int) {
  errno = ENOSYS;
  return -1;
}
inline constexpr int SIGXFSZ = 25;
inline constexpr int _SC_PAGESIZE = 30, _SC_PHYS_PAGES = 85;
namespace nudax::test_support::posix_for_tests {
long SystemFigure(int name);
}
inline long sysconf(int name) { return nudax::test_support::posix_for_tests::SystemFigure(name); }
inline int mkdir(const char* path, int) { return _mkdir(path); }  // no modes here
#ifndef O_CLOEXEC
#define O_CLOEXEC 0  // no exec here to leave descriptors to
#endif
inline long readlink(const char*, char*, unsigned long long) {  // no symbolic links here
  errno = EINVAL;
  return -1;
}
