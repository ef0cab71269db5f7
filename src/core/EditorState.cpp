/*
 * Stores file paths per level, each level's vector growing only as far as it is written. An index
 * is checked against the shared size_, which is itself a valid index, not a count.
 */
#include "core/EditorState.h"

#include <stdexcept>

namespace nudax {

const std::string& FileLists::At(int level, long index) const {
  static const std::string empty;
  const auto& list = levels_.at(level);
  if (index < 0 || index > size_) throw std::out_of_range("File list index out of range");
  return index < static_cast<long>(list.size()) ? list[index] : empty;
}

void FileLists::Set(int level, long index, std::string path) {
  auto& list = levels_.at(level);
  if (index < 0 || index > size_) throw std::out_of_range("File list index out of range");
  // Skipped entries become "". Growing can move the strings, so references from At may not outlive
  // it.
  if (index >= static_cast<long>(list.size())) list.resize(index + 1);
  list[index] = std::move(path);
}

}  // namespace nudax
