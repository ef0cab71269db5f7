#include "platform/Memory.h"

#include <windows.h>

namespace nudax {

std::int64_t MemoryAvailable() {
  // What may still be committed (free memory and free room in the page file), as a new allocation
  // draws on it; never less than the free memory itself.
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status)) return 0;
  const auto committable = static_cast<std::int64_t>(status.ullAvailPageFile);
  const auto free = static_cast<std::int64_t>(status.ullAvailPhys);
  return committable > free ? committable : free;
}

}  // namespace nudax
