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

// What the program itself last did to the shown file besides loading and saving its text: a
// conversion rewrote it, or a delete removed it. The file watch takes that for nobody else's change.
struct OwnChange {
  std::string path;   // "" when there is none
  bool gone = false;  // the file was deleted
  FileStamp left;     // the file as the change left it, when it is there
};

}  // namespace nudax
