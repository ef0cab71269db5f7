// Case changes keep every text's length and encoding, for Latin-1 and UTF-8 texts.
#include <gtest/gtest.h>

#include "edit/CaseMapping.h"

namespace nudax {
namespace {

// One text with its expected result in both directions, so a row also shows that a letter already
// in the wanted case stays as it is.
struct CaseCase {
  const char* why;
  std::string text;
  Encoding encoding;
  std::string upper, lower;
};

const CaseCase kCases[] = {
    {"ASCII letters, digits stay", "ab1C", Encoding::Utf8, "AB1C", "ab1c"},
    {"ASCII in a Latin-1 text", "ab1C", Encoding::Latin1, "AB1C", "ab1c"},
    {"Latin-1 letters", "\xE9t\xC9", Encoding::Latin1, "\xC9T\xC9", "\xE9t\xE9"},
    {"Latin-1 signs and letters without a Latin-1 partner stay", "\xD7\xF7\xDF\xFF\xB5", Encoding::Latin1,
     "\xD7\xF7\xDF\xFF\xB5", "\xD7\xF7\xDF\xFF\xB5"},
    {"Latin-1 bytes are no letters in a UTF-8 text", "a\xE9", Encoding::Utf8, "A\xE9", "a\xE9"},
    {"UTF-8 two-byte letters", "\xC3\xA9t\xC3\x89", Encoding::Utf8, "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},
    {"Cyrillic", "\xD0\xBF\xD1\x80\xD0\x98", Encoding::Utf8, "\xD0\x9F\xD0\xA0\xD0\x98", "\xD0\xBF\xD1\x80\xD0\xB8"},
    {"dotless i and long s: upper case is one byte, so they stay", "\xC4\xB1\xC5\xBF", Encoding::Utf8,
     "\xC4\xB1\xC5\xBF", "\xC4\xB1\xC5\xBF"},
    {"dotted capital I: lower case is one byte, so it stays", "\xC4\xB0", Encoding::Utf8, "\xC4\xB0", "\xC4\xB0"},
    {"Kelvin sign stays", "\xE2\x84\xAA", Encoding::Utf8, "\xE2\x84\xAA", "\xE2\x84\xAA"},
    {"invalid bytes in a UTF-8 text stay", "a\xFF\xC3z", Encoding::Utf8, "A\xFF\xC3Z", "a\xFF\xC3z"},
    {"NUL and line breaks stay", std::string("a\0\r\nB", 5), Encoding::Utf8, std::string("A\0\r\nB", 5),
     std::string("a\0\r\nb", 5)},
    {"empty", "", Encoding::Utf8, "", ""},
};

TEST(CaseMapping, ChangesLettersAndKeepsTheLength) {
  for (const auto& k : kCases) {
    EXPECT_EQ(ChangeCase(k.text, LetterCase::Upper, k.encoding), k.upper) << k.why;
    EXPECT_EQ(ChangeCase(k.text, LetterCase::Lower, k.encoding), k.lower) << k.why;
  }
}

TEST(CaseMapping, EveryByteAndEveryTwoByteCharacterKeepsItsLength) {
  // As UTF-8 this string is largely invalid sequences, so it also checks that broken input neither
  // grows nor shrinks.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (auto to : {LetterCase::Upper, LetterCase::Lower}) {
    EXPECT_EQ(ChangeCase(all, to, Encoding::Latin1).size(), all.size());
    EXPECT_EQ(ChangeCase(all, to, Encoding::Utf8).size(), all.size());
  }
  // Every two- and three-byte character: the result stays a sequence of characters of equal lengths.
  for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
    // Surrogates are not characters and have no valid UTF-8 form.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string ch;
    // Encodes by hand. Two bytes hold up to 0x7FF: 0xE9 gives C0|3 = C3 and 80|29 = A9.
    if (cp < 0x800) {
      ch = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    } else {
      // Three bytes hold the rest: 0x212A gives E2, 84, AA, the Kelvin sign of the table above.
      ch = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
    }
    for (auto to : {LetterCase::Upper, LetterCase::Lower}) {
      const std::string mapped = ChangeCase(ch, to, Encoding::Utf8);
      // ASSERT ends the test at the first bad character; EXPECT could print tens of thousands of
      // failures.
      ASSERT_EQ(mapped.size(), ch.size()) << static_cast<unsigned>(cp);
      // Equal size is not enough: a one-byte letter followed by stray bytes would pass it. The
      // first unit must span the whole result.
      ASSERT_EQ(UnitLength(mapped, 0, Encoding::Utf8), ch.size()) << static_cast<unsigned>(cp);
    }
  }
}

}  // namespace
}  // namespace nudax
