// The pieces the text fuzz targets make their texts of: characters that are hard to wrap, to step
// over or to keep whole (bytes that are not UTF-8, lone CRs, NUL, wide, zero-width and emoji
// characters), long words and long lines, and raw bytes of the input.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <string_view>

namespace nudax::fuzz {

// The pieces texts are made of, besides raw bytes of the input.
inline const std::string_view kPieces[] = {
    "a",
    "word",
    "x",
    " ",
    "   ",
    "\t",
    "\r",
    "\n",
    "\r\n",
    {"\0", 1},
    "\x01",
    "\x7F",
    ",",
    ".",
    "\xC3\xA9",                                                                  // a letter of two bytes
    "\xCC\x81",                                                                  // a combining mark
    "\xE2\x80\x8B",                                                              // a zero-width space
    "\xE2\x80\x8D",                                                              // a zero-width joiner
    "\xEF\xB8\x8F",                                                              // an emoji presentation selector
    "\xE4\xB8\x80",                                                              // a wide character
    "\xEF\xBC\xA1",                                                              // a fullwidth letter
    "\xF0\x9F\x98\x80",                                                          // an emoji of four bytes
    "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",                                          // an emoji with a skin tone
    "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",                                          // a flag
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",  // a family
    "\xFF",
    "\x80",
    "\xE9",                                  // bytes that start no sequence
    "\xE4\xB8",                              // a cut sequence
    "\xC0\xAF",                              // an overlong form
    "\xED\xA0\x80",                          // a surrogate
    "\xF4\x90\x80\x80",                      // past the last code point
    "\xD7\x90\xD7\x91",                      // Hebrew letters
    "\xD9\x84\xD8\xA7",                      // an Arabic lam and alef, which join into one glyph
    "\xD9\xA1",                              // an Arabic-Indic digit
    "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7",  // a Devanagari conjunct
    "\xE0\xB8\x81\xE0\xB8\xB4",              // a Thai letter with its vowel mark
    "\xE2\x80\xAE",                          // a right-to-left override
};
inline constexpr int kPieceCount = int(sizeof kPieces / sizeof kPieces[0]);

// Up to maxParts pieces, runs and raw bytes, as the input picks them.
inline std::string Fragment(FuzzedDataProvider& in, int maxParts) {
  std::string out;
  for (int parts = in.ConsumeIntegralInRange(0, maxParts); parts > 0 && in.remaining_bytes(); --parts) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
      case 0:
      case 1:
      case 2:
      case 3:
        out += kPieces[in.ConsumeIntegralInRange(0, kPieceCount - 1)];
        break;
      case 4:
        out += in.ConsumeBytesAsString(in.ConsumeIntegralInRange(1, 8));
        break;
      case 5: {
        // A long run of one letter: a word far longer than a row, a line of its own.
        out.append(in.ConsumeIntegralInRange<std::size_t>(1, 2500), char('A' + in.ConsumeIntegralInRange(0, 25)));
        break;
      }
      case 6: {
        // A long line of short words.
        const std::size_t words = in.ConsumeIntegralInRange<std::size_t>(1, 400);
        for (std::size_t w = 0; w < words; ++w) out += w % 5 == 4 ? "four  " : "ab c ";
        break;
      }
      default: {
        // A piece repeated: runs of spaces, of wide characters, of line ends.
        const std::string_view p = kPieces[in.ConsumeIntegralInRange(0, kPieceCount - 1)];
        for (int k = in.ConsumeIntegralInRange(2, 60); k > 0; --k) out += p;
        break;
      }
    }
  }
  return out;
}

}  // namespace nudax::fuzz
