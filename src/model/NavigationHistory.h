// Where the reader is among the lists of files: one list per level (level 0 what was opened, each
// level below it the links of a page of the level above), the current entry of each, and the place
// the reader left in each entry, for a return to it.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Pos.h"

namespace nudax {

inline constexpr int kLevels = 101;  // levels 0 to 100; 100 exists but is never used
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

// The lists, the current level and the current entry of each level, changed only through the
// moves below, which keep them consistent: the level lies in 0..kDeepestLevel; each level's current
// entry lies in -1..its last entry (-1 only in a list of links where none was clicked, which is
// never entered); a list made anew forgets the places left in it and in every level below it.
class NavigationHistory {
 public:
  int Level() const { return level_; }
  // The current level's current and last entry.
  long Current() const { return current_[level_]; }
  long Last() const { return last_[level_]; }
  long CurrentAt(int level) const { return current_.at(level); }
  long LastAt(int level) const { return last_.at(level); }
  const std::string& PathAt(int level, long index) const { return lists_.At(level, index); }
  // The path of the current entry; "" for an entry without a file.
  const std::string& CurrentPath() const { return lists_.At(level_, current_[level_]); }
  const FileLists& Lists() const { return lists_; }

  // Every change of the level; throws std::out_of_range outside 0..kDeepestLevel.
  void SetLevel(int level);
  // Opening files or a drop: the paths become the list of `level`, the first one current.
  void SetList(int level, const std::vector<std::string>& paths);

  // Following a link: the list of the level below is made anew from the links of the text, in
  // text order, and the clicked one (-1 for none) becomes its current entry.
  void StartLinks();
  long AddLink(std::string path);  // gives the entry's index
  void SetLink(long entry, std::string path);
  void ChooseLink(long entry);
  const std::string& LinkPath(long entry) const { return lists_.At(level_ + 1, entry); }

  // Previous and Next file: false, with nothing moved, at the first or the last entry.
  bool HasPrevious() const { return Current() > 0; }
  bool HasNext() const { return Current() < Last(); }
  bool Previous();
  bool Next();
  // Moves to an entry of the current level's list; throws std::out_of_range outside it.
  void MoveTo(long entry);

  // Removes the current entry: the one after it takes its place, or at the end the one before it
  // becomes current; the only entry of a list becomes one without a file.
  void RemoveCurrent();
  // The current entry names another file (a save under a new name).
  void RenameCurrent(std::string path);
  // New: the current level's list becomes one entry without a file.
  void StartEmpty();
  // Start-up and ending: no lists, level 0.
  void Clear();

  // The place the reader leaves in the current entry (one with a file), and the place to come back
  // to in it, while the entry still names the same file.
  void RememberPlace(ReadingPlace place);
  std::optional<ReadingPlace> PlaceToReturnTo() const;

 private:
  struct Place {
    std::string path;
    ReadingPlace place;
  };
  void ForgetPlacesFrom(int level);

  FileLists lists_;
  int level_ = 0;
  std::array<long, kLevels> current_{};
  std::array<long, kLevels> last_{};
  std::map<std::pair<int, long>, Place> places_;
};

}  // namespace nudax
