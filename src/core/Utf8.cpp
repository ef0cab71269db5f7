/*
 * Decides whether bytes are valid UTF-8, for a complete text or piece by piece. Both ways rest on
 * DecodeUtf8; Feed adds the memory between pieces, and once a piece fails, all later ones are
 * ignored.
 */
#include "core/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace nudax {

bool IsValidUtf8(std::string_view bytes) {
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    // Most texts are ASCII: skip it eight bytes at a time.
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      // A set top bit marks a byte outside ASCII. Such a word, like the last seven bytes or fewer,
      // is decoded one character at a time.
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    char32_t cp;
    const std::size_t len = DecodeUtf8(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

void Utf8Check::Feed(std::string_view piece) {
  if (!valid_) return;
  if (!pending_.empty()) {
    const std::size_t need = Utf8SequenceLength(static_cast<unsigned char>(pending_[0])) - pending_.size();
    const std::size_t take = std::min(need, piece.size());
    pending_.append(piece.substr(0, take));
    piece.remove_prefix(take);
    if (take < need) return;
    // The joined character is judged alone, so the rest of the piece starts on a character
    // boundary.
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
    // For 61 E2 82, k stops at 2 and lead is 1; 1 + 3 exceeds 3, so 61 is checked now and E2 82
    // waits.
    if (lead + Utf8SequenceLength(static_cast<unsigned char>(piece[lead])) > piece.size()) end = lead;
  }
  valid_ = IsValidUtf8(piece.substr(0, end));
  pending_.assign(piece.substr(end));
}

}  // namespace nudax
