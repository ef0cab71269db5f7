/*
 * Checks a whole text at once, or one that arrives in pieces. Feed joins a character split between
 * two pieces in pending_ and passes only text up to the last whole character to IsValidUtf8.
 */
#include "base/Utf8.h"

#include <algorithm>

namespace nudax {

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    i = SkipAsciiWords(p, i, n);
    if (i >= n) break;
    // The word skip can stop up to seven ASCII bytes short of the next other byte or the end;
    // these go singly.
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const int len = Utf8SequenceLength(p + i, n - i);
    if (len == 0) return false;
    i += static_cast<std::size_t>(len);
  }
  return true;
}

void Utf8Check::Feed(std::string_view piece) {
  if (!valid_) return;
  if (!pending_.empty()) {
    // With E2 82 pending, the lead announces 3 bytes, so need is 1.
    const std::size_t need = Utf8LeadLength(static_cast<unsigned char>(pending_[0])) - pending_.size();
    const std::size_t take = std::min(need, piece.size());
    pending_.append(piece.substr(0, take));
    piece.remove_prefix(take);
    // The piece was too short and is now wholly in pending_.
    if (take < need) return;
    valid_ = IsValidUtf8(pending_);
    pending_.clear();
    if (!valid_) return;
  }
  // A character cut off at the end waits for the next piece.
  std::size_t k = piece.size();
  std::size_t back = 0;
  while (k > 0 && back < 3 && IsUtf8Continuation(piece[k - 1])) {
    --k;
    ++back;
  }
  std::size_t end = piece.size();
  if (k > 0) {
    const std::size_t lead = k - 1;
    if (lead + Utf8LeadLength(static_cast<unsigned char>(piece[lead])) > piece.size()) end = lead;
  }
  valid_ = IsValidUtf8(piece.substr(0, end));
  pending_.assign(piece.substr(end));
}

}  // namespace nudax
