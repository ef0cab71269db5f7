#include "platform/Memory.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace nudax {

std::int64_t MemoryAvailable() {
  // The kernel's own estimate, which counts the caches it can drop; a plain count of free pages
  // would refuse texts that fit.
  std::ifstream info("/proc/meminfo");
  std::string key, unit;
  std::int64_t kib = 0, available = -1, swapFree = 0;
  while (info >> key >> kib) {
    std::getline(info, unit);
    if (key == "MemAvailable:")
      available = kib * 1024;
    else if (key == "SwapFree:")
      swapFree = kib * 1024;
  }
  if (available >= 0) return available + swapFree;
  const long pages = ::sysconf(_SC_AVPHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<std::int64_t>(pages) * size : 0;
}

}  // namespace nudax
