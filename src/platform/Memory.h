// How much memory the system can give the program now.
#pragma once

#include <cstdint>

namespace nudax {

// Bytes of memory available to a new allocation without pushing other programs out (free memory,
// reclaimable caches and free swap); 0 when the system does not tell.
std::int64_t MemoryAvailable();

}  // namespace nudax
