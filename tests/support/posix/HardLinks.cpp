/*
 * Takes the count from stat, which follows a symbolic link to its target.
 */
#include "support/HardLinks.h"

#include <sys/stat.h>

namespace nudax::test_support {

std::uint64_t HardLinkCount(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_nlink) : 0;
}

}  // namespace nudax::test_support
