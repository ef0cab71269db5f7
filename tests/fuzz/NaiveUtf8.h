// UTF-8 as the table of well-formed byte sequences writes it, byte range by byte range: the
// reference the fuzz targets hold the program's own decoding to.
#pragma once

#include <cstddef>
#include <string_view>

namespace nudax::fuzz {

// The length of the well-formed sequence that starts at text[i], or 0 when none does.
inline std::size_t WellFormedLength(std::string_view text, std::size_t i) {
  struct Row {
    unsigned char first[2], second[2];
    std::size_t length;
  };
  // Each row: the first byte's range, the second byte's range, the sequence's length; every
  // further byte is 80..BF.
  static constexpr Row kRows[] = {
      {{0x00, 0x7F}, {0, 0}, 1},       {{0xC2, 0xDF}, {0x80, 0xBF}, 2}, {{0xE0, 0xE0}, {0xA0, 0xBF}, 3},
      {{0xE1, 0xEC}, {0x80, 0xBF}, 3}, {{0xED, 0xED}, {0x80, 0x9F}, 3}, {{0xEE, 0xEF}, {0x80, 0xBF}, 3},
      {{0xF0, 0xF0}, {0x90, 0xBF}, 4}, {{0xF1, 0xF3}, {0x80, 0xBF}, 4}, {{0xF4, 0xF4}, {0x80, 0x8F}, 4},
  };
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  for (const Row& r : kRows) {
    if (byte(0) < r.first[0] || byte(0) > r.first[1]) continue;
    if (r.length == 1) return 1;
    if (i + r.length > text.size()) return 0;
    if (byte(1) < r.second[0] || byte(1) > r.second[1]) return 0;
    for (std::size_t k = 2; k < r.length; ++k)
      if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return r.length;
  }
  return 0;
}

inline bool WellFormed(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = WellFormedLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// The code point of the well-formed sequence of length n at text[i].
inline char32_t CodePoint(std::string_view text, std::size_t i, std::size_t n) {
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = static_cast<unsigned char>(text[i]) & kLeadBits[n];
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return cp;
}

}  // namespace nudax::fuzz
