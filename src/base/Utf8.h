// UTF-8: which bytes make one well-formed character, the one decoder of a character, the one
// validity check of a text, and what a character counts in UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace nudax {

// True for the bytes that continue a character (10xxxxxx).
constexpr bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length a lead byte announces: 2 to 4 for the lead bytes of valid sequences, 1 for ASCII
// and for every byte that starts none.
constexpr std::size_t Utf8LeadLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// The length (1 to 4) of the well-formed UTF-8 sequence starting at p, or 0 when the bytes there
// are not one (a stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF or a
// sequence cut short by `avail`). No byte at or past p + avail is read.
inline int Utf8SequenceLength(const unsigned char* p, std::size_t avail) {
  if (avail == 0) return 0;
  const unsigned char b0 = p[0];
  if (b0 < 0x80) return 1;
  if (b0 < 0xC2) return 0;  // a continuation byte, or the lead of an overlong 2-byte form
  if (b0 < 0xE0) return (avail >= 2 && IsUtf8Continuation(p[1])) ? 2 : 0;
  if (b0 < 0xF0) {
    if (avail < 3 || !IsUtf8Continuation(p[1]) || !IsUtf8Continuation(p[2])) return 0;
    if (b0 == 0xE0 && p[1] < 0xA0) return 0;   // overlong
    if (b0 == 0xED && p[1] >= 0xA0) return 0;  // a surrogate
    return 3;
  }
  if (b0 < 0xF5) {
    if (avail < 4 || !IsUtf8Continuation(p[1]) || !IsUtf8Continuation(p[2]) || !IsUtf8Continuation(p[3])) return 0;
    if (b0 == 0xF0 && p[1] < 0x90) return 0;   // overlong
    if (b0 == 0xF4 && p[1] >= 0x90) return 0;  // past U+10FFFF
    return 4;
  }
  return 0;
}

// The code point of a well-formed sequence of `len` bytes (as Utf8SequenceLength measured it).
inline char32_t DecodeUtf8(const unsigned char* p, int len) {
  switch (len) {
    case 1:
      return p[0];
    case 2:
      return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3:
      return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    default:
      return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
             (p[3] & 0x3F);
  }
}

// Decodes the character at s[i] into cp and returns its length; 0 (cp untouched) when the bytes
// there are not one valid character, or i is at or past the end.
inline std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
  if (i >= s.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + i;
  const int len = Utf8SequenceLength(p, s.size() - i);
  if (len > 0) cp = DecodeUtf8(p, len);
  return static_cast<std::size_t>(len);
}

// The first position from i on, at most n, that does not start eight ASCII bytes: most texts are
// ASCII, and a scan skips it a word at a time.
inline std::size_t SkipAsciiWords(const unsigned char* p, std::size_t i, std::size_t n) {
  while (i + 8 <= n) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w & 0x8080808080808080ull) break;
    i += 8;
  }
  return i;
}

bool IsValidUtf8(std::string_view text);

// The number of UTF-16 code units a code point takes (what a QString counts).
constexpr int Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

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
