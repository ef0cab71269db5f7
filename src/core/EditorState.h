// The file lists of every level, the shown file, the changed flag and the search state.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Pos.h"

namespace nudax {

inline constexpr int kLevels = 101;    // levels 0 to 100; 100 exists but is never used
inline constexpr int kDeepestLevel = 99;

// The file list of each level 0..100, indexed 0..Size(). Each level
// stores only the entries ever written to it, so a long list at one level costs
// nothing at the others; an entry never written reads as "".
class FileLists {
 public:
  const std::string& At(int level, long index) const;
  void Set(int level, long index, std::string path);
  long Size() const { return size_; }
  // Grows the index dimension to 0..newSize; never shrinks, keeps every entry.
  void GrowTo(long newSize) {
    if (newSize > size_) size_ = newSize;
  }

 private:
  std::array<std::vector<std::string>, kLevels> levels_;
  long size_ = 1;
};

struct EditorState {
  FileLists fileList;
  int currentLevel = 0;
  std::array<long, kLevels> currentFile{};
  std::array<long, kLevels> lastFile{};
  bool textChanged = false;
  std::string findString;
  Pos findStart = 0;

  long& CurrentFile() { return currentFile[currentLevel]; }
  long& LastFile() { return lastFile[currentLevel]; }
  // The path of the shown text; "" for a text without a file.
  const std::string& CurrentPath() const {
    return fileList.At(currentLevel, currentFile[currentLevel]);
  }
};

}  // namespace nudax
