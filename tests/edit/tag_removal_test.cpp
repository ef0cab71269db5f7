// Tag removal against its table of cases.
#include <gtest/gtest.h>

#include "edit/TagRemoval.h"

namespace nudax {
namespace {

// A second < inside a stretch goes with it: "<<1>>" loses "<<1>" and keeps the last >. A < with no
// > after it stays. The zero-byte case passes its length, since a plain literal would end at the
// first zero.
TEST(TagRemoval, RemovesEachStretchFromALessThanToTheFirstGreaterThan) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {"a<1>c", "ac"},
      {"<<1>>", ">"},
      {"<a<1>c>", "c>"},
      {"1<2 and 3>2", "12"},
      {"x>y<z", "x>y<z"},
      {"a<1>b<c", "ab<c"},
      {"no tags at all", "no tags at all"},
      {"", ""},
      {"<b>bold</b>\r\n<a\r\nhref=\"x\">link</a>", "bold\r\nlink"},
      {"<>", ""},
      {std::string("a\0<\0>b", 6), std::string("a\0b", 3)},
  };
  for (const auto& k : cases) EXPECT_EQ(WithoutTags(k.text), k.expected) << k.text;
}

}  // namespace
}  // namespace nudax
