// The file lists of every level, the shown file, the changed flag and the search state.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Pos.h"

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

// Where the reader was in a text: the caret and the first line in view, as byte positions.
struct ReadingPlace {
  Pos caret = 0;
  Pos firstVisible = 0;
  bool operator==(const ReadingPlace&) const = default;
};

// The place the reader left in each entry of the lists, for a return to a text already read.
class ReadingPlaces {
 public:
  void Remember(int level, long index, const std::string& path, ReadingPlace place);
  // The place left in that entry, while the entry still names the same file.
  std::optional<ReadingPlace> Find(int level, long index, const std::string& path) const;
  // Forgets the places of a level whose list is made anew, and of every level below it.
  void ForgetFrom(int level);

 private:
  struct Entry {
    std::string path;
    ReadingPlace place;
  };
  std::map<std::pair<int, long>, Entry> entries_;
};

struct EditorState {
  FileLists fileList;
  int currentLevel = 0;
  std::array<long, kLevels> currentFile{};
  std::array<long, kLevels> lastFile{};
  bool textChanged = false;
  std::string findString;
  Pos findStart = 0;
  ReadingPlaces places;
  // The file the editor's text was read from or last saved to, "" for a text without a file. A
  // save writes the text only there or under a name the user chooses: after a move onto an entry
  // that could not be shown, the current entry names another file than this one.
  std::string shownPath;

  long& CurrentFile() { return currentFile[currentLevel]; }
  long& LastFile() { return lastFile[currentLevel]; }
  // The path of the current entry; "" for an entry without a file.
  const std::string& CurrentPath() const {
    return fileList.At(currentLevel, currentFile[currentLevel]);
  }
  // False while the editor holds another text than the current entry's, whose place is then not
  // the editor's and whose name no save may take.
  bool EditorShowsEntry() const { return shownPath == CurrentPath(); }
};

}  // namespace nudax
