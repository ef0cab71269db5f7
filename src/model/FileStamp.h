// What the editor knows of the shown file as it last read or wrote it.
#pragma once

#include <cstdint>
#include <string>

namespace nudax {

// The shown file as the editor last read or wrote it, so that a save can tell whether another
// program has changed it since.
struct FileStamp {
  std::string path;  // "" when nothing is known
  std::int64_t size = 0, modifiedNs = 0;
  std::uint64_t device = 0, inode = 0;
  bool operator==(const FileStamp&) const = default;
};

}  // namespace nudax
