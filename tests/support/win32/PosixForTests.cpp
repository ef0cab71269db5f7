/*
 * Carries out on Win32 what the shim header's mkdtemp, link and sysconf promise, reporting failure
 * their way, by a null pointer or by -1 with errno set.
 */
#include "support/win32/shim/PosixForTests.h"

#include <windows.h>

#include <cstring>
#include <random>

namespace nudax::test_support::posix_for_tests {

// Overwrites the last six characters in the caller's buffer, whatever they are, and tries another
// name only when one is taken.
char* MakeTempFolder(char* pattern) {
  const std::size_t n = std::strlen(pattern);
  if (n < 6) return nullptr;
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int tries = 0; tries < 100; ++tries) {
    for (std::size_t k = n - 6; k < n; ++k) pattern[k] = kChars[random() % (sizeof kChars - 1)];
    if (::CreateDirectoryA(pattern, nullptr)) return pattern;
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return nullptr;
  }
  return nullptr;
}

int HardLink(const char* from, const char* to) {
  // CreateHardLinkA takes the new name first, link() the existing one.
  if (::CreateHardLinkA(to, from, nullptr)) return 0;
  errno = ::GetLastError() == ERROR_ALREADY_EXISTS ? EEXIST : EACCES;
  return -1;
}

}  // namespace nudax::test_support::posix_for_tests

namespace nudax::test_support::posix_for_tests {

long SystemFigure(int name) {
  if (name == _SC_PAGESIZE) return 4096;
  MEMORYSTATUSEX status{};
  // GlobalMemoryStatusEx fails unless the size is set beforehand.
  status.dwLength = sizeof status;
  if (name == _SC_PHYS_PAGES && ::GlobalMemoryStatusEx(&status)) return static_cast<long>(status.ullTotalPhys / 4096);
  errno = EINVAL;
  return -1;
}

}  // namespace nudax::test_support::posix_for_tests
