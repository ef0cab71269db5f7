// The search primitive: the first occurrence of a string at or after a position, in linear time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Pos.h"
#include "edit/CaseMapping.h"

namespace nudax {

enum class MatchCase { No, Yes };

inline constexpr Pos kNotFound = -1;

// Searches one string many times over; prepared once, so a Replace All pays for it once.
// Without Match case, letters match without regard to case under the rules of ChangeCase;
// a match then covers whole characters and has the length of the searched string.
class Searcher {
 public:
  Searcher(std::string_view what, MatchCase matchCase, Encoding encoding);

  // The byte offset of the first occurrence that begins at or after from; kNotFound when there
  // is none, when from lies past the end, or when the searched string is empty.
  Pos Next(std::string_view text, Pos from) const;
  Pos Length() const { return static_cast<Pos>(what_.size()); }

 private:
  Pos NextFolded(std::string_view text, std::size_t from) const;
  Pos NextExact(std::string_view text, std::size_t from) const;
  Pos NextAsciiFolded(std::string_view text, std::size_t from) const;
  void ChooseRareBytes();

  std::string what_;  // as given with Match case, folded without it
  MatchCase matchCase_;
  Encoding encoding_;
  std::vector<std::size_t> fail_;     // the failure function over what_, for a folded search
  std::size_t rare_ = 0, rarer_ = 0;  // the places in what_ of its two rarest bytes
  bool asciiFolded_ = false;          // folded, and every byte of what_ is ASCII
};

}  // namespace nudax
