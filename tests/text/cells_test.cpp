// Cell widths of characters, and the widths of tabs.
#include "text/Cells.h"

#include <gtest/gtest.h>

namespace nudax::text {
namespace {

// Neighbours on both sides of a range edge, such as 0x36F with 0 cells and 0x370 with 1, catch a
// range that ends one code point too early or too late. NUL and the other controls are expected to
// take one cell, not none.
TEST(CellsTest, WidthsOfKnownCharacters) {
  struct Case {
    char32_t cp;
    int cells;
    const char* what;
  } cases[] = {
      {'a', 1, "ASCII"},           {0, 1, "NUL"},
      {0x01, 1, "control"},        {0x7F, 1, "DEL"},
      {0x9F, 1, "C1 control"},     {0xE9, 1, "Latin-1 letter"},
      {0xAD, 1, "soft hyphen"},    {0x300, 0, "combining grave"},
      {0x301, 0, "combining acute"}, {0x36F, 0, "last of the combining block"},
      {0x370, 1, "Greek"},         {0x5D0, 1, "Hebrew letter"},
      {0x5B0, 0, "Hebrew point"},  {0x200B, 0, "zero-width space"},
      {0x200D, 0, "zero-width joiner"}, {0xFE0F, 0, "variation selector"},
      {0x1100, 2, "Hangul choseong"}, {0x1160, 0, "Hangul jungseong"},
      {0x3000, 2, "ideographic space"}, {0x3042, 2, "hiragana"},
      {0x3099, 0, "combining kana mark"}, {0x4E00, 2, "CJK ideograph"},
      {0xAC00, 2, "Hangul syllable"}, {0xFF21, 2, "fullwidth A"},
      {0xFF61, 1, "halfwidth katakana"}, {0x1F600, 2, "emoji"},
      {0x20000, 2, "CJK extension B"}, {0xE0100, 0, "variation selector supplement"},
      {0x10FFFF, 1, "last code point"}, {0x2028, 1, "line separator"},
  };
  for (const Case& c : cases) EXPECT_EQ(CharCells(c.cp), c.cells) << c.what;
}

// Sorted, disjoint ranges are what a binary search needs. The strict comparison between neighbours
// rejects even one shared end point, while a range of a single code point passes.
TEST(CellsTest, TablesAreSortedAndDisjoint) {
  const CellTables t = CellRanges();
  for (const auto& [ranges, count] :
       {std::pair{t.zero, t.zeroCount}, std::pair{t.wide, t.wideCount}}) {
    for (int i = 0; i < count; ++i) {
      EXPECT_LE(ranges[i].first, ranges[i].last) << i;
      if (i > 0) {
        EXPECT_LT(ranges[i - 1].last, ranges[i].first) << i;
      }
    }
  }
}

// A tab takes 8 minus the remainder of its cell by 8: at 13 the remainder is 5, so 3 cells. On a
// stop, as at 8, it takes the full 8 and not 0.
TEST(CellsTest, TabsReachTheNextMultipleOfEight) {
  const std::pair<int, int> cases[] = {{0, 8}, {1, 7}, {7, 1}, {8, 8}, {13, 3}};
  for (auto [cell, cells] : cases) EXPECT_EQ(TabCells(cell), cells) << cell;
}

}  // namespace
}  // namespace nudax::text
