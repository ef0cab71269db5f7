/*
 * Checks both directions between raw bytes and display text, with é as two UTF-8 bytes or as one
 * Latin-1 byte.
 */
#include <gtest/gtest.h>

#include "app/qt/TextCodec.h"

namespace nudax {
namespace {

TEST(TextCodec, ShowsUtf8AsUtf8AndAnythingElseAsLatin1) {
  EXPECT_EQ(ToDisplay("caf\xc3\xa9"), QString::fromUtf8("café"));
  EXPECT_EQ(ToDisplay("caf\xe9"), QString::fromUtf8("café"));
  EXPECT_EQ(FromDisplay(QString::fromUtf8("é"), true), "\xc3\xa9");
  EXPECT_EQ(FromDisplay(QString::fromUtf8("é"), false), "\xe9");
}

}  // namespace
}  // namespace nudax
