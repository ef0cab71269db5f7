// The UTF-8 checks and decoder every subsystem shares.
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace nudax {
namespace {

TEST(Utf8, MeasuresAndDecodesValidCharactersAndRefusesEveryMalformedSequence) {
  struct Case {
    std::string bytes;
    std::size_t length;  // 0: not one valid character
    char32_t cp;
  } cases[] = {
      {"A", 1, U'A'},
      {std::string(1, '\0'), 1, 0},
      {"\xc3\xa9", 2, U'\u00e9'},
      {"\xdf\xbf", 2, 0x7FF},
      {"\xe0\xa0\x80", 3, 0x800},
      {"\xe2\x82\xac", 3, 0x20AC},
      {"\xe4\xb8\x80", 3, 0x4E00},
      {"\xed\x9f\xbf", 3, 0xD7FF},  // the last before the surrogates
      {"\xef\xbf\xbf", 3, 0xFFFF},
      {"\xf0\x90\x80\x80", 4, 0x10000},
      {"\xf0\x9f\x98\x80", 4, 0x1F600},
      {"\xf4\x8f\xbf\xbf", 4, 0x10FFFF},
      {"\x80", 0, 0},      // a continuation byte alone
      {"\xc0\x80", 0, 0},  // overlong forms
      {"\xc1\xbf", 0, 0},
      {"\xe0\x9f\xbf", 0, 0},
      {"\xf0\x8f\xbf\xbf", 0, 0},
      {"\xed\xa0\x80", 0, 0},  // surrogates
      {"\xed\xbf\xbf", 0, 0},
      {"\xf4\x90\x80\x80", 0, 0},  // past U+10FFFF
      {"\xf5\x80\x80\x80", 0, 0},
      {"\xff", 0, 0},
      {"\xc3", 0, 0},  // cut off
      {"\xe2\x82", 0, 0},
      {"\xe4\xb8", 0, 0},
      {"\xc3"
       "A",
       0, 0},  // a lead byte followed by no continuation
      {"\xe2\x82"
       "A",
       0, 0},
      {"\xe4"
       "a"
       "\x80",
       0, 0},
  };
  for (const auto& k : cases) {
    const auto* raw = reinterpret_cast<const unsigned char*>(k.bytes.data());
    EXPECT_EQ(Utf8SequenceLength(raw, k.bytes.size()), int(k.length)) << ::testing::PrintToString(k.bytes);
    char32_t cp = 0xDEAD;
    EXPECT_EQ(DecodeUtf8(k.bytes, 0, cp), k.length) << ::testing::PrintToString(k.bytes);
    if (k.length > 0) {
      EXPECT_EQ(cp, k.cp) << ::testing::PrintToString(k.bytes);
      EXPECT_EQ(DecodeUtf8(raw, int(k.length)), k.cp) << ::testing::PrintToString(k.bytes);
      // Only the characters past U+FFFF, the four-byte ones, take a UTF-16 pair.
      EXPECT_EQ(Utf16Units(k.cp), k.length == 4 ? 2 : 1) << ::testing::PrintToString(k.bytes);
      // The bytes that follow do not count when the sequence is cut short before them.
      EXPECT_EQ(Utf8SequenceLength(raw, k.length - 1), 0) << ::testing::PrintToString(k.bytes);
    } else {
      EXPECT_EQ(cp, char32_t(0xDEAD)) << ::testing::PrintToString(k.bytes);  // left as it was
    }
    EXPECT_EQ(IsValidUtf8(k.bytes), k.length == k.bytes.size()) << ::testing::PrintToString(k.bytes);
    // The same bytes after a long ASCII run, which the check skips in words.
    EXPECT_EQ(IsValidUtf8(std::string(13, 'a') + k.bytes + "tail"), k.length == k.bytes.size())
        << ::testing::PrintToString(k.bytes);
  }
}

TEST(Utf8, DecodesAtAnOffsetWithinTheText) {
  const std::string text = "a\xc3\xa9\xe2\x82\xac";
  char32_t cp = 0;
  EXPECT_EQ(DecodeUtf8(text, 1, cp), 2u);
  EXPECT_EQ(cp, U'\u00e9');
  EXPECT_EQ(DecodeUtf8(text, 2, cp), 0u);  // inside a character
  EXPECT_EQ(DecodeUtf8(text, 3, cp), 3u);
  EXPECT_EQ(cp, U'\u20ac');
  EXPECT_EQ(DecodeUtf8(std::string_view(text).substr(0, 5), 3, cp), 0u);  // cut off by the view's end
  EXPECT_EQ(DecodeUtf8(text, text.size(), cp), 0u);                       // at the end: nothing
}

TEST(Utf8Check, TellsValidityOfATextInPiecesWhereverACharacterIsSplit) {
  const std::string texts[] = {"abc",
                               "caf\xc3\xa9",
                               "\xe2\x82\xac 5",
                               "\xf0\x9f\x98\x80!",
                               "a\xe9"
                               "b",
                               "\xc3",
                               "\xed\xa0\x80",
                               "\x80",
                               "\xc3\xa9\xa9",
                               ""};
  for (const std::string& text : texts) {
    const bool want = IsValidUtf8(text);
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      for (size_t cut2 = cut; cut2 <= text.size(); ++cut2) {
        Utf8Check check;
        check.Feed(std::string_view(text).substr(0, cut));
        check.Feed(std::string_view(text).substr(cut, cut2 - cut));
        check.Feed(std::string_view(text).substr(cut2));
        EXPECT_EQ(check.Valid(), want) << ::testing::PrintToString(text) << " cut at " << cut << "," << cut2;
      }
    }
  }
}

}  // namespace
}  // namespace nudax
