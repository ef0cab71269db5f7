/*
 * Stores paths by level and index, and reading places by the same pair together with the path they
 * were left in. Reading an unwritten slot within range gives an empty string; writing one
 * lengthens only that level's list.
 */
#include "model/EditorState.h"

#include <stdexcept>

#include "model/Messages.h"

namespace nudax {

const std::string& FileLists::At(int level, long index) const {
  static const std::string empty;
  const auto& list = levels_.at(level);
  // `size_` itself is a valid index: with size 1, 0 and 1 pass and 2 throws.
  if (index < 0 || index > size_) throw std::out_of_range(std::string(messages::kListIndexOutOfRange));
  return index < static_cast<long>(list.size()) ? list[index] : empty;
}

void FileLists::Set(int level, long index, std::string path) {
  auto& list = levels_.at(level);
  if (index < 0 || index > size_) throw std::out_of_range(std::string(messages::kListIndexOutOfRange));
  if (index >= static_cast<long>(list.size())) list.resize(index + 1);
  list[index] = std::move(path);
}

void ReadingPlaces::Remember(int level, long index, const std::string& path, ReadingPlace place) {
  entries_[{level, index}] = Entry{path, place};
}

std::optional<ReadingPlace> ReadingPlaces::Find(int level, long index, const std::string& path) const {
  const auto it = entries_.find({level, index});
  if (it == entries_.end() || it->second.path != path) return std::nullopt;
  return it->second.place;
}

// Pairs compare by level first, so this erases the given level and every deeper one.
void ReadingPlaces::ForgetFrom(int level) { entries_.erase(entries_.lower_bound({level, -1}), entries_.end()); }

}  // namespace nudax
