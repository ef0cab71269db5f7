#include <gtest/gtest.h>

#include "app/qt/TextCodec.h"

namespace nudax {
namespace {

TEST(Utf8Check, TellsValidityOfATextInPiecesWhereverACharacterIsSplit) {
  const std::string texts[] = {"abc", "caf\xc3\xa9", "\xe2\x82\xac 5", "\xf0\x9f\x98\x80!", "a\xe9" "b",
                               "\xc3", "\xed\xa0\x80", "\x80", "\xc3\xa9\xa9", ""};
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

TEST(TextCodec, ShowsUtf8AsUtf8AndAnythingElseAsLatin1) {
  EXPECT_EQ(ToDisplay("caf\xc3\xa9"), QString::fromUtf8("café"));
  EXPECT_EQ(ToDisplay("caf\xe9"), QString::fromUtf8("café"));
  EXPECT_EQ(FromDisplay(QString::fromUtf8("é"), true), "\xc3\xa9");
  EXPECT_EQ(FromDisplay(QString::fromUtf8("é"), false), "\xe9");
}

}  // namespace
}  // namespace nudax
