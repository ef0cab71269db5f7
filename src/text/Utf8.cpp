// UTF-8 sequences: validity, decoding and stepping, on raw bytes.
#include "text/Utf8.h"

namespace nudax::text {

int Utf8SequenceLength(const unsigned char* p, std::size_t avail) {
  if (avail == 0) return 0;
  const unsigned char b0 = p[0];
  if (b0 < 0x80) return 1;
  if (b0 < 0xC2) return 0;  // a continuation byte, or the lead of an overlong 2-byte form
  if (b0 < 0xE0) return (avail >= 2 && IsUtf8Continuation(p[1])) ? 2 : 0;
  if (b0 < 0xF0) {
    if (avail < 3 || !IsUtf8Continuation(p[1]) || !IsUtf8Continuation(p[2])) return 0;
    if (b0 == 0xE0 && p[1] < 0xA0) return 0;  // overlong
    if (b0 == 0xED && p[1] >= 0xA0) return 0;  // a surrogate
    return 3;
  }
  if (b0 < 0xF5) {
    if (avail < 4 || !IsUtf8Continuation(p[1]) || !IsUtf8Continuation(p[2]) ||
        !IsUtf8Continuation(p[3]))
      return 0;
    if (b0 == 0xF0 && p[1] < 0x90) return 0;  // overlong
    if (b0 == 0xF4 && p[1] >= 0x90) return 0;  // past U+10FFFF
    return 4;
  }
  return 0;
}

char32_t DecodeUtf8(const unsigned char* p, int len) {
  switch (len) {
    case 1:
      return p[0];
    case 2:
      return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3:
      return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    default:
      return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
             (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
  }
}

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    // Runs of ASCII go eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t w;
      __builtin_memcpy(&w, p + i, 8);
      if (w & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const int len = Utf8SequenceLength(p + i, n - i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

}  // namespace nudax::text
