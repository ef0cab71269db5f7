// What a character is and how many cells it takes: texts and the characters the document finds in
// them, stepping forward and back, with the cells each takes on the grid.
#include "text/layout/Cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/ShownDocument.h"

namespace nudax {
namespace {

// One text and what the document should find in it. `bounds` holds one entry more than there are
// characters, while `cells` skips line ends: "a\r\nb" has bounds 0, 1, 3, 4, so three characters,
// but only two entries in `cells`.
struct Case {
  const char* what;
  // A std::string rather than a C string, so that a text can hold a NUL byte; that case passes its
  // length of 3 explicitly.
  std::string text;
  std::vector<Pos> bounds;  // every character boundary, 0 and the length included
  std::vector<int> cells;   // the cells of each character of the rows (line ends take none)
  // An expected result, not an input: SetText gets the text alone, and the test checks which
  // encoding the document settled on.
  Encoding encoding = Encoding::Utf8;
};

// Makes n copies of U+0301, two bytes each. With "a" before 40 of them the text is 81 bytes: the
// first 32 code points take 1 + 31 * 2 = 63 bytes, and the 9 marks left over form the second
// character, up to 81.
std::string Marks(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\xcc\x81";
  return s;
}

TEST(CellsTest, CharactersAndTheirCells) {
  // Some literals are split in two because a \x escape swallows every hex digit after it: "\x81"
  // directly followed by "a" would be read as one escape, so the letter has to start a new
  // literal.
  const Case cases[] = {
      {"ASCII", "ab", {0, 1, 2}, {1, 1}},
      {"e and a combining acute", "e\xcc\x81x", {0, 3, 4}, {1, 1}},
      {"a mark at the start stands alone",
       "\xcc\x81"
       "a",
       {0, 2, 3},
       {1, 1}},
      {"a mark after a space joins it",
       " \xcc\x81"
       "a",
       {0, 3, 4},
       {1, 1}},
      {"Hangul jamo L V T", "\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8", {0, 9}, {2}},
      {"Hangul jamo L L V", "\xe1\x84\x80\xe1\x84\x80\xe1\x85\xa1", {0, 9}, {2}},
      {"a vowel jamo alone", "\xe1\x85\xa1", {0, 3}, {1}},
      {"thumbs up with a skin tone", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", {0, 8}, {2}},
      {"text-style base with a skin tone", "\xe2\x98\x9d\xf0\x9f\x8f\xbd", {0, 7}, {2}},
      {"a skin tone alone", "\xf0\x9f\x8f\xbd", {0, 4}, {2}},
      {"family of three joined by ZWJ",
       "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7",
       {0, 18},
       {2}},
      {"woman with a skin tone and a laptop",
       "\xf0\x9f\x91\xa9\xf0\x9f\x8f\xbd\xe2\x80\x8d\xf0\x9f\x92\xbb",
       {0, 15},
       {2}},
      {"heart on fire: text-style heart, VS16, ZWJ, fire",
       "\xe2\x9d\xa4\xef\xb8\x8f\xe2\x80\x8d\xf0\x9f\x94\xa5",
       {0, 13},
       {2}},
      {"flag of Germany and a lone regional indicator",
       "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xab",
       {0, 8, 12},
       {2, 1}},
      {"four regional indicators pair from the start",
       "x\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xab\xf0\x9f\x87\xa9",
       {0, 1, 9, 17},
       {1, 2, 2}},
      {"heart with VS16", "\xe2\x9d\xa4\xef\xb8\x8f", {0, 6}, {2}},
      {"heart without VS16", "\xe2\x9d\xa4", {0, 3}, {1}},
      {"keycap one", "1\xef\xb8\x8f\xe2\x83\xa3", {0, 7}, {2}},
      {"VS16 after a letter asks for nothing", "a\xef\xb8\x8f", {0, 4}, {1}},
      {"emoji wide by itself", "\xf0\x9f\x98\x80", {0, 4}, {2}},
      {"CJK ideographs", "\xe6\xbc\xa2\xe5\xad\x97", {0, 3, 6}, {2, 2}},
      {"fullwidth A and halfwidth katakana", "\xef\xbc\xa1\xef\xbd\xa1", {0, 3, 6}, {2, 1}},
      {"TAB to the next multiple of eight", "a\tb\t", {0, 1, 2, 3, 4}, {1, 7, 1, 7}},
      {"a mark after a TAB stands alone", "\t\xcc\x81", {0, 1, 3}, {8, 1}},
      {"NUL and a control byte", std::string("a\0\x01", 3), {0, 1, 2, 3}, {1, 1, 1}},
      {"a zero-width space is a character of its own",
       "a\xe2\x80\x8b"
       "b",
       {0, 1, 4, 5},
       {1, 1, 1}},
      {"prepended concatenation mark holds the digit",
       "\xd8\x80"
       "1",
       {0, 3},
       {1}},
      {"CR LF is one character", "a\r\nb", {0, 1, 3, 4}, {1, 1}},
      {"a mark after a line end stands alone", "a\n\xcc\x81", {0, 1, 2, 4}, {1, 1}},
      {"a character ends after 32 code points", "a" + Marks(40), {0, 63, 81}, {1, 1}},
      {"Latin-1: bytes of a mark are characters of their own",
       "e\xcc\x81\xff",
       {0, 1, 2, 3, 4},
       {1, 1, 1, 1},
       Encoding::Latin1},
      {"Latin-1: CR LF stays one character", "\xe9\r\n\xe9", {0, 1, 3, 4}, {1, 1}, Encoding::Latin1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::ShownDocument doc;
    // Wider than any text here, the widest being the TAB case at 1 + 7 + 1 + 7 = 16 cells, so
    // wrapping plays no part in the results.
    doc.SetWidth(80);
    doc.SetText(c.text);
    // Stops the test on a mismatch, since the boundaries depend on the encoding: the bytes CC 81
    // are one mark in UTF-8 but two characters in Latin-1.
    ASSERT_EQ(doc.encoding(), c.encoding);
    std::vector<Pos> forward{0};
    // The assignment inside push_back both records the boundary and advances the loop, which ends
    // only if every step moves forward.
    for (Pos p = 0; p < doc.Length();) forward.push_back(p = doc.NextCharPos(p));
    EXPECT_EQ(forward, c.bounds);
    std::vector<Pos> back{doc.Length()};
    // Inserting at the front keeps the list ascending, so both directions compare with the same
    // bounds. Going back is the harder way for flags: with three regional indicators, the step
    // from 12 must land on 8, not 4, because pairs are counted from the start.
    for (Pos p = doc.Length(); p > 0;) back.insert(back.begin(), p = doc.PrevCharPos(p));
    EXPECT_EQ(back, c.bounds);
    // Inside a character every position belongs to it.
    for (std::size_t i = 0; i + 1 < c.bounds.size(); ++i)
      for (Pos p = c.bounds[i]; p < c.bounds[i + 1]; ++p) {
        // For "e" with its acute, positions 0, 1 and 2 must all give 0 here and 3 as the next
        // boundary, even though 2 lies between the two bytes of the mark.
        EXPECT_EQ(doc.CharBoundaryAtOrBefore(p), c.bounds[i]) << p;
        EXPECT_EQ(doc.NextCharPos(p), c.bounds[i + 1]) << p;
      }
    // Gathered over all rows in order, so a text with a line end still yields one flat list.
    std::vector<int> cells;
    for (Pos r = 0; r < doc.RowCount(); ++r)
      doc.ForEachCell(doc.RowAt(r), [&](const Cell& cell) {
        cells.push_back(cell.cells);
        return true;
      });
    EXPECT_EQ(cells, c.cells);
  }
}

// The text is three characters of 8, 3 and 3 bytes, chosen so that the number of code points and
// the emoji flag vary independently: the thumb and the accented letter both have two code points,
// but only the thumb is an emoji.
TEST(CellsTest, ACellCarriesTheCodePointsToDraw) {
  test_support::ShownDocument doc;
  doc.SetText(
      "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"
      "e\xcc\x81\xe2\x9d\xa4");
  std::vector<Cell> got;
  doc.ForEachCell(doc.RowAt(0), [&](const Cell& c) {
    got.push_back(c);
    return true;
  });
  // Must stop the test on failure, as the lines below index three elements.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].count, 2);
  EXPECT_EQ(got[0].points[0], U'\U0001F44D');
  EXPECT_EQ(got[0].points[1], U'\U0001F3FD');
  EXPECT_TRUE(got[0].emoji);
  EXPECT_EQ(got[1].count, 2);
  EXPECT_EQ(got[1].codePoint, U'e');
  EXPECT_EQ(got[1].points[1], U'\u0301');
  EXPECT_FALSE(got[1].emoji);
  EXPECT_EQ(got[2].count, 1);
  EXPECT_FALSE(got[2].emoji);  // a heart without VS16 is text
}

// Feeds code points straight to ClusterWidth, with no document to split them into characters. In
// these cases an emoji is two cells wide, but two cells do not imply an emoji: U+6F22 is wide
// text.
TEST(CellsTest, CellsAndEmojiPresentationOfOneCharacter) {
  const struct {
    std::u32string points;
    int cells;
    bool emoji;
  } cases[] = {
      {U"\U0001F600", 2, true},
      {U"\u2764", 1, false},
      {U"\u2764\uFE0F", 2, true},
      {U"\u00A9", 1, false},
      {U"\u00A9\uFE0F", 2, true},
      {U"#\uFE0F\u20E3", 2, true},
      {U"\U0001F1E9\U0001F1EA", 2, true},
      {U"\u261D\U0001F3FD", 2, true},
      {U"\u6F22", 2, false},
      {U"e\u0301", 1, false},
      {U"\u0301", 1, false},
      {U"\u0000", 1, false},
      {U"\u0009", 1, false},
      {U"\u007F", 1, false},
      {U"\u009F", 1, false},
      {U"\u00AD", 1, false},
      {U"\u1100", 2, false},
      {U"\u3000", 2, false},
      {U"\u3042", 2, false},
      {U"\uAC00", 2, false},
      {U"\uFF61", 1, false},
      {U"\U00020000", 2, false},
      {U"\U0010FFFF", 1, false},
      {U"\u2028", 1, false},
      {U"\u200B", 1, false},
      {U"\u231A", 2, true},
      // A syllable of an Indic script is drawn two cells wide; a sign alone, a digit and a Thai
      // letter with its mark are one.
      {U"\u0939\u093F", 2, false},        // Devanagari: ha with its vowel sign
      {U"\u0915\u094D\u0937", 2, false},  // the conjunct kssa as one character
      {U"\u0915\u094D", 1, false},        // a half form, joined to the letter after it
      {U"\u0915\u094D\u200D", 1, false},  // the same asked for by a joiner
      {U"\u09AC\u09BE", 2, false},        // Bengali
      {U"\u0BAE\u0BCA", 2, false},        // Tamil, a vowel sign in two parts
      {U"\u0D9A", 2, false},              // Sinhala
      {U"\u093F", 1, false},              // a vowel sign alone
      {U"\u0966", 1, false},              // a Devanagari digit
      {U"\u0964", 1, false},              // the danda
      {U"\u0E01\u0E34", 1, false},        // Thai
  };
  for (const auto& c : cases) {
    // The answers are read only after the last code point, as a later one can change them: U+2764
    // alone is one cell, and U+FE0F after it makes two. The literal for U+0000 ends at its own
    // zero, so that string has size 0; points[0] then reads the terminator, also zero, and the
    // loop adds nothing.
    ClusterWidth w(c.points[0]);
    for (std::size_t i = 1; i < c.points.size(); ++i) w.Add(c.points[i]);
    // The cast prints the code point as a number. Only the first is shown, so the three cases
    // starting with U+0915 share a label.
    EXPECT_EQ(w.Cells(), c.cells) << std::hex << unsigned(c.points[0]);
    EXPECT_EQ(w.Emoji(), c.emoji) << std::hex << unsigned(c.points[0]);
  }
}

// The argument is the cell where the TAB starts, the result how many cells it fills. At 13 the
// next stop is 16, giving 3; at 8, already on a stop, it takes a full 8 rather than 0.
TEST(CellsTest, TabsReachTheNextMultipleOfEight) {
  const std::pair<int, int> cases[] = {{0, 8}, {1, 7}, {7, 1}, {8, 8}, {13, 3}};
  for (auto [cell, cells] : cases) EXPECT_EQ(TabCells(cell), cells) << cell;
}

}  // namespace
}  // namespace nudax
