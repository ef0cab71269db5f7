// UTF-8: which bytes make a valid text, and the one decoder of a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nudax {

// True for the bytes that continue a character (10xxxxxx).
constexpr bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The length a lead byte announces: 2 to 4 for the lead bytes of valid sequences, 1 for ASCII
// and for every byte that starts none.
constexpr std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// Decodes the character at s[i] into cp and returns its length; 0 when the bytes there are not
// one valid character (a stray or cut-off sequence, an overlong form, a surrogate, or a code
// point past U+10FFFF).
inline std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  const std::size_t len = Utf8SequenceLength(b);
  if (len == 1 || i + len > s.size()) return 0;
  char32_t value = b & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    if (!IsUtf8Continuation(s[i + k])) return 0;
    value = (value << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  if ((len == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
      (len == 4 && (value < 0x10000 || value > 0x10FFFF)))
    return 0;
  cp = value;
  return len;
}

bool IsValidUtf8(std::string_view bytes);

// Tells whether a text that arrives in pieces is valid UTF-8; a character may be split between pieces.
class Utf8Check {
 public:
  void Feed(std::string_view piece);
  bool Valid() const { return valid_ && pending_.empty(); }

 private:
  bool valid_ = true;
  std::string pending_;  // the start of a character that the next piece completes
};

}  // namespace nudax
