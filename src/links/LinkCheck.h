// What one link target leads to, by the very rule Delete Dead Links prunes by.
#pragma once

#include <string>
#include <string_view>

#include "links/LinkLookup.h"
#include "links/LinkStatus.h"

namespace nudax {

// Web or mail targets are Web, with the address as written; a file target is Dead when Delete Dead
// Links would count it as missing, else File, with the file it opens (or the joined path when none).
// Never Visited: that is the run's memory, not the disk's. May touch the disk through the finder.
LinkTarget CheckedTarget(const LinkLookup& lookup, std::string_view target, FileFinder& finder);

}  // namespace nudax
