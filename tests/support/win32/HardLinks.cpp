// The C library's stat on Windows counts one link for every file: the system's own record counts them.
#include "support/HardLinks.h"

#include <windows.h>

namespace nudax::test_support {

std::uint64_t HardLinkCount(const std::string& path) {
  const HANDLE h = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION by{};
  const bool got = ::GetFileInformationByHandle(h, &by);
  ::CloseHandle(h);
  return got ? by.nNumberOfLinks : 0;
}

}  // namespace nudax::test_support
