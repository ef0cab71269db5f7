// Positions and lengths in the editor text.
#pragma once

#include <cstdint>

namespace nudax {

// Byte offsets and lengths in the editor text; a CR LF counts as two.
using Pos = std::int64_t;

}  // namespace nudax
