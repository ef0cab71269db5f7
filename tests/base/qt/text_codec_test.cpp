// The one conversion between bytes and shown characters: both encodings each way, the refusal of
// what a Latin-1 text cannot hold, and bytes shown on their own.
#include <gtest/gtest.h>

#include "base/qt/TextCodec.h"

namespace nudax {
namespace {

// Each row is encoded, and a row that can be held is also decoded from the same bytes, so the two
// directions are checked against each other.
TEST(TextCodec, DecodesAndEncodesInTheTextsEncodingAndRefusesWhatLatin1CannotHold) {
  const struct Case {
    const char* name;
    QString shown;
    Encoding encoding;
    bool held;
    // Empty for a refused row. The row with a NUL gives explicit lengths, since a plain literal
    // would end at the NUL.
    std::string bytes;
  } cases[] = {
      {"é in a UTF-8 text", QString::fromUtf8("caf\xc3\xa9"), Encoding::Utf8, true, "caf\xc3\xa9"},
      {"é in a Latin-1 text", QString::fromUtf8("caf\xc3\xa9"), Encoding::Latin1, true, "caf\xe9"},
      {"NUL and ÿ in a Latin-1 text", QString::fromUtf8("a\0\xc3\xbf", 4), Encoding::Latin1, true,
       std::string("a\0\xff", 3)},
      {"€ in a UTF-8 text",
       QString::fromUtf8("a\xe2\x82\xac"
                         "b"),
       Encoding::Utf8, true,
       "a\xe2\x82\xac"
       "b"},
      {"€ in a Latin-1 text is refused, not made \"?\"",
       QString::fromUtf8("a\xe2\x82\xac"
                         "b"),
       Encoding::Latin1, false, ""},
      {"an emoji in a Latin-1 text is refused", QString::fromUtf8("\xf0\x9f\x98\x80"), Encoding::Latin1, false, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Starts filled so that leftovers show: a success must replace the content, and a refusal must
    // leave it empty.
    std::string bytes = "left over";
    EXPECT_EQ(EncodeText(k.shown, k.encoding, &bytes), k.held);
    EXPECT_EQ(bytes, k.bytes);
    if (k.held) EXPECT_EQ(DecodeText(k.bytes, k.encoding), k.shown);
  }
}

TEST(TextCodec, ShowsBytesOnTheirOwnAsUtf8WhenTheyAreAndAsLatin1Otherwise) {
  EXPECT_EQ(EncodingOfBytes("caf\xc3\xa9"), Encoding::Utf8);
  // In UTF-8 the byte E9 opens a longer sequence, and nothing follows it here, so the bytes are
  // not valid UTF-8 and are taken as Latin-1.
  EXPECT_EQ(EncodingOfBytes("caf\xe9"), Encoding::Latin1);
  EXPECT_EQ(ToDisplay("caf\xc3\xa9"), QString::fromUtf8("café"));
  EXPECT_EQ(ToDisplay("caf\xe9"), QString::fromUtf8("café"));
}

}  // namespace
}  // namespace nudax
