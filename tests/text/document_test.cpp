// The document's behaviour through its public interface, on small texts with known answers.
#include "text/CharMoves.h"
#include "text/Document.h"
#include "text/RandomText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nudax::text {
namespace {

// Row ends leave out the line end's bytes, so "a\n\nb" gives "a", "" and "b", while the spaces
// that hang at a wrapped row's end are part of its text.
std::vector<std::string> RowTexts(Document& doc) {
  std::vector<std::string> out;
  for (Pos r = 0; r < doc.RowCount(); ++r) {
    const Row row = doc.RowAt(r);
    out.push_back(doc.Substr(row.start, row.end - row.start));
  }
  return out;
}

// The bytes from 0x80 up stand in plain numeric order and form no valid UTF-8, so the document
// must fall back to Latin-1 and still give back each byte unchanged.
TEST(DocumentTest, EveryByteReadsBackExactly) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  all += "\r\n\r\r\n\n\r";
  Document doc;
  doc.SetText(all);
  EXPECT_EQ(doc.Text(), all);
  EXPECT_EQ(doc.Length(), Pos(all.size()));
  EXPECT_EQ(doc.encoding(), Encoding::Latin1);
  // Bytes 10 to 12 are LF, VT and FF, so the edit takes away one line end and puts a new CR right
  // before the CR that was byte 13. The explicit length 2 is needed because the NUL would
  // otherwise end the literal at once.
  doc.Replace(10, 3, std::string("\0\r", 2));
  all.replace(10, 3, std::string("\0\r", 2));
  EXPECT_EQ(doc.Text(), all);
}

// A line's end is the position before its line end bytes, and the next start is the one after
// them. In "\r\r\n\n" the first CR stands alone, bytes 1 and 2 are one CR LF and the last LF
// stands alone, which gives starts 0, 1, 3 and 4. A text that closes with a line end has an empty
// last line, and an empty text has one line.
TEST(DocumentTest, LineEndsOfEveryForm) {
  struct Case {
    const char* text;
    std::vector<Pos> starts;
    std::vector<Pos> ends;
    bool crlf;
    // True only for an LF with no CR before it; a CR alone sets neither flag.
    bool loneLf;
  } cases[] = {
      {"", {0}, {0}, false, false},
      {"abc", {0}, {3}, false, false},
      {"a\r\nb", {0, 3}, {1, 4}, true, false},
      {"a\nb\n", {0, 2, 4}, {1, 3, 4}, false, true},
      {"a\rb\r", {0, 2, 4}, {1, 3, 4}, false, false},
      {"\r\r\n\n", {0, 1, 3, 4}, {0, 1, 3, 4}, true, true},
      {"\n\r", {0, 1, 2}, {0, 1, 2}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    Document doc;
    doc.SetText(c.text);
    // Fatal on a mismatch, because the loop below indexes the expected lists by the document's own
    // line count.
    ASSERT_EQ(doc.LineCount(), Pos(c.starts.size()));
    for (Pos i = 0; i < doc.LineCount(); ++i) {
      EXPECT_EQ(doc.LineStart(i), c.starts[i]);
      EXPECT_EQ(doc.LineEnd(i), c.ends[i]);
    }
    for (Pos p = 0; p <= doc.Length(); ++p) {
      Pos expected = 0;
      while (expected + 1 < Pos(c.starts.size()) && c.starts[expected + 1] <= p) ++expected;
      EXPECT_EQ(doc.LineOfPos(p), expected) << "at " << p;
    }
    EXPECT_EQ(doc.HasCrLf(), c.crlf);
    EXPECT_EQ(doc.HasLoneLf(), c.loneLf);
  }
}

// Neither edit adds or removes a CR or LF, yet the line count changes both times. Updating the
// lines therefore has to look at the bytes on each side of an edit, not just at the text put in or
// taken out.
TEST(DocumentTest, EditsJoinAndSplitCrLf) {
  Document doc;
  doc.SetText("a\rb\nc");
  EXPECT_EQ(doc.LineCount(), 3);
  doc.Replace(2, 1, "");  // "a\r\nc": the CR and LF become one line end
  EXPECT_EQ(doc.LineCount(), 2);
  EXPECT_EQ(doc.LineStart(1), 3);
  doc.Replace(2, 0, "x");  // "a\rx\nc": split again
  EXPECT_EQ(doc.LineCount(), 3);
  EXPECT_EQ(doc.LineStart(1), 2);
  EXPECT_EQ(doc.LineStart(2), 4);
}

// A row takes words while they fit, and a break falls after the spaces. At width 7 "aaa bbb" fills
// the row, its next space hangs past the edge and "ccc" moves down. A word too long for any row
// still begins on a fresh one: "ab cdefghijkl" at 5 leaves "ab " alone before cutting "cdefg". A
// character wider than the row gets a row to itself, so each row makes progress.
TEST(DocumentTest, WrapsGreedilyAfterSpaces) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> rows;
  } cases[] = {
      {"aaa bbb ccc", 6, {"aaa ", "bbb ", "ccc"}},
      {"aaa bbb ccc", 7, {"aaa bbb ", "ccc"}},  // the space past a full row stays on it
      {"aaa    bbb", 4, {"aaa    ", "bbb"}},         // spaces stay on the row they start on
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},      // a long word breaks where it stops fitting
      {"ab cdefghijkl", 5, {"ab ", "cdefg", "hijkl"}},
      {"x\r\nyy zz\nw", 3, {"x", "yy ", "zz", "w"}},
      {"\t\tab", 3, {"\t\t", "ab"}},                    // a TAB is a space, 8 cells here
      {"a\tb", 8, {"a\t", "b"}},  // the TAB reaches cell 8, b does not fit
      {"a\tb", 9, {"a\tb"}},
      {"\xe4\xb8\x80\xe4\xb8\x80\xe4\xb8\x80", 5, {"\xe4\xb8\x80\xe4\xb8\x80", "\xe4\xb8\x80"}},
      {"\xe4\xb8\x80", 1, {"\xe4\xb8\x80"}},           // a wide character alone on a narrow row
      {"abe\xcc\x81" "cd", 3, {"abe\xcc\x81", "cd"}},  // the mark stays with its base
      {"e\xcc\x81" "e\xcc\x81", 1, {"e\xcc\x81", "e\xcc\x81"}},
      // An emoji sequence, a flag and a syllable of jamo are one character, two cells wide.
      {"ab\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd" "c", 3, {"ab", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd" "c"}},
      {"x\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7" "y", 1,
       {"x", "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", "y"}},
      {"\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xab\xf0\x9f\x87\xb7", 3,
       {"\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7"}},
      {"a\xe2\x9d\xa4\xef\xb8\x8f", 2, {"a", "\xe2\x9d\xa4\xef\xb8\x8f"}},  // VS16 makes it wide
      {"a\xe2\x9d\xa4", 2, {"a\xe2\x9d\xa4"}},
      {"\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8\xe1\x84\x80\xe1\x85\xa1", 3,
       {"\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8", "\xe1\x84\x80\xe1\x85\xa1"}},
      {"ab \xcc\x81" "cd", 3, {"ab \xcc\x81", "cd"}},  // a mark on a space hangs with it
      {"", 5, {""}},
      {"a\n\nb", 5, {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)) + " at " + std::to_string(c.width));
    Document doc;
    doc.SetWidth(c.width);
    doc.SetText(c.text);
    EXPECT_EQ(RowTexts(doc), c.rows);
  }
}

// However the text is cut into rows, each row starts and ends at a character boundary.
TEST(DocumentTest, RowsNeverSplitACharacter) {
  testing::RandomText r(77);
  for (int round = 0; round < 60; ++round) {
    Document doc;
    // Widths go down to one cell, where a wide character cannot fit and the break has to be forced
    // without cutting it.
    doc.SetWidth(r.Int(1, 12));
    doc.SetText(r.Make(r.Int(1, 120), false, 0.05));
    for (int edit = 0; edit < 20; ++edit) {
      // The position is any byte, so an edit may land inside a sequence or between a base and its
      // mark. What counts as a character then changes around the edit, and the rows there must
      // follow.
      const Pos at = r.Int64(0, doc.Length());
      doc.Replace(at, r.Int64(0, std::min<Pos>(6, doc.Length() - at)), r.Make(r.Int(0, 3), false, 0));
      for (Pos k = 0; k < doc.RowCount(); ++k) {
        const Row row = doc.RowAt(k);
        // A position is a character boundary exactly when rounding it down gives it back.
        ASSERT_EQ(doc.CharBoundaryAtOrBefore(row.start), row.start) << k;
        ASSERT_EQ(doc.CharBoundaryAtOrBefore(row.end), row.end) << k;
      }
    }
  }
}

// Position 4 is both the end of the first row and the start of the second, since the long word is
// cut with no byte between them. By default the later row is meant; passing true picks the row
// that ends there. After a real line end the two rows share no position, so the flag changes
// nothing at 9.
TEST(DocumentTest, RowOfPosAtABreak) {
  Document doc;
  doc.SetWidth(4);
  doc.SetText("abcdefgh\nij");
  ASSERT_EQ(doc.RowCount(), 3);
  EXPECT_EQ(doc.RowOfPos(4), 1);
  EXPECT_EQ(doc.RowOfPos(4, true), 0);
  EXPECT_EQ(doc.RowOfPos(8), 1);      // before the line end
  EXPECT_EQ(doc.RowOfPos(9, true), 2);  // the start of a line is never the end of the row before
  EXPECT_EQ(doc.RowOfPos(11), 2);
}

TEST(DocumentTest, CellsOfARow) {
  Document doc;
  doc.SetWidth(40);
  // The bytes are a at 0, TAB at 1, b at 2, the wide character at 3 to 5, e with its mark at 6 to
  // 8 and the control at 9. The literal is split before the e because a hex escape would take it
  // as one more digit.
  doc.SetText("a\tb\xe4\xb8\x80" "e\xcc\x81" "\x01");
  const Row row = doc.RowAt(0);
  struct Expected {
    Pos pos;
    int bytes, cell, cells;
    char32_t cp;
  };
  // The TAB starts at cell 1 and so spans 7 cells up to 8. The e and its mark arrive as one cell
  // of 3 bytes that carries the base's code point.
  const std::vector<Expected> expected = {
      {0, 1, 0, 1, 'a'},   {1, 1, 1, 7, '\t'},  {2, 1, 8, 1, 'b'}, {3, 3, 9, 2, 0x4E00},
      {6, 3, 11, 1, 'e'},  {9, 1, 12, 1, 1},
  };
  std::vector<Expected> got;
  doc.ForEachCell(row, [&](const Cell& c) {
    got.push_back({c.pos, c.bytes, c.cell, c.cells, c.codePoint});
    return true;
  });
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].pos, expected[i].pos) << i;
    EXPECT_EQ(got[i].bytes, expected[i].bytes) << i;
    EXPECT_EQ(got[i].cell, expected[i].cell) << i;
    EXPECT_EQ(got[i].cells, expected[i].cells) << i;
    EXPECT_EQ(got[i].cp, expected[i].cp) << i;
  }
  // The end of the row is a position too: 10 lies past the last byte and gives the full width of
  // 13 cells.
  EXPECT_EQ(doc.CellOfPos(row, 2), 8);
  EXPECT_EQ(doc.CellOfPos(row, 10), 13);
  EXPECT_EQ(doc.CellOfPos(row, 7), 11);  // inside e and its mark: the character's cell
  // A hit goes to the nearer side of the character. The TAB covers cells 1 to 7: cell 4 is 3 in,
  // and twice 3 is below its width 7, so the answer is before it; cell 5 is 4 in, and 8 exceeds 7,
  // so it is after.
  EXPECT_EQ(doc.PosOfCell(row, 4), 1);   // left half of the TAB
  EXPECT_EQ(doc.PosOfCell(row, 5), 2);   // right half: after it
  EXPECT_EQ(doc.PosOfCell(row, 10), 6);  // right half of the wide character
  EXPECT_EQ(doc.PosOfCell(row, 11), 6);
  EXPECT_EQ(doc.PosOfCell(row, 12), 9);  // never between a base and its mark
  EXPECT_EQ(doc.PosOfCell(row, 13), 10);
  // A cell past the row's last one is held to the row's end.
  EXPECT_EQ(doc.PosOfCell(row, 99), 10);
}

TEST(DocumentTest, CharacterMoves) {
  Document doc;
  doc.SetText("a\r\nb\xc3\xa9" "e\xcc\x81x");
  // a | CR LF | b | é | e+mark | x
  const std::vector<Pos> stops = {0, 1, 3, 4, 6, 9, 10};
  // Each neighbouring pair of stops is tried both ways, so forward and backward moves must undo
  // each other. CR LF counts as one step, from 1 to 3, and so do the e and its mark, from 6 to 9.
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    EXPECT_EQ(doc.NextCharPos(stops[i]), stops[i + 1]);
    EXPECT_EQ(doc.PrevCharPos(stops[i + 1]), stops[i]);
  }
  EXPECT_EQ(doc.CharBoundaryAtOrBefore(2), 1);
  EXPECT_EQ(doc.CharBoundaryAtOrBefore(5), 4);
  EXPECT_EQ(doc.CharBoundaryAtOrBefore(8), 6);
  // At either end of the text a move stays where it is.
  EXPECT_EQ(doc.NextCharPos(10), 10);
  EXPECT_EQ(doc.PrevCharPos(0), 0);
}

// The Latin-1 letters have signs among them, so 0xD7 and 0xF7 are punctuation while 0xC0 and 0xFF
// are word characters. A combining mark such as 0x0301 counts as a word character, so that an
// accent does not end the word it is in.
TEST(DocumentTest, CharacterClassesOfTheWordMoves) {
  const struct {
    char32_t cp;
    CharClass want;
  } cases[] = {
      {' ', CharClass::Space},    {'\t', CharClass::Space},   {0xA0, CharClass::Space},
      {0x2003, CharClass::Space}, {0x3000, CharClass::Space},  {'\r', CharClass::LineEnd},
      {'\n', CharClass::LineEnd}, {'a', CharClass::Word},      {'Z', CharClass::Word},
      {'7', CharClass::Word},     {'_', CharClass::Word},      {'.', CharClass::Punct},
      {'<', CharClass::Punct},    {0x7F, CharClass::Punct},    {0xAA, CharClass::Word},
      {0xB5, CharClass::Word},    {0xC0, CharClass::Word},     {0xD7, CharClass::Punct},
      {0xF7, CharClass::Punct},   {0xFF, CharClass::Word},     {0xA9, CharClass::Punct},
      {0x2014, CharClass::Punct}, {0x2030, CharClass::Punct},  {0x3002, CharClass::Punct},
      {0x3010, CharClass::Punct}, {0x65E5, CharClass::Word},   {0x0416, CharClass::Word},
      {0x1680, CharClass::Space}, {0x202F, CharClass::Space},  {0x1F600, CharClass::Punct},
      {0x2764, CharClass::Punct}, {0x0301, CharClass::Word},   {0x00B2, CharClass::Word},
      {0x0663, CharClass::Word},  {0x00BF, CharClass::Punct},  {0xFF01, CharClass::Punct},
  };
  for (const auto& k : cases) EXPECT_EQ(ClassOf(k.cp), k.want) << std::hex << unsigned(k.cp);
}

// A forward move passes one run of a single class and then the spaces after it: from 9 it crosses
// the two commas and both spaces to 13. A backward move does the reverse, skipping spaces first
// and then the run before them, so 13 goes back to 9. A line end is a stop of its own, taken as a
// whole from 16 to 18.
TEST(DocumentTest, Words) {
  Document doc;
  doc.SetText("foo_1 bar,,  baz\r\nqu\xc3\xa9");
  EXPECT_EQ(doc.NextWordPos(0), 6);
  EXPECT_EQ(doc.NextWordPos(6), 9);    // the punctuation run is a word of its own
  EXPECT_EQ(doc.NextWordPos(9), 13);
  EXPECT_EQ(doc.NextWordPos(13), 16);  // stops at the line end
  EXPECT_EQ(doc.NextWordPos(16), 18);
  EXPECT_EQ(doc.PrevWordPos(18), 16);
  EXPECT_EQ(doc.PrevWordPos(16), 13);
  EXPECT_EQ(doc.PrevWordPos(13), 9);
  EXPECT_EQ(doc.PrevWordPos(8), 6);
  Pos s, e;
  doc.WordAt(19, &s, &e);
  EXPECT_EQ(s, 18);
  EXPECT_EQ(e, 22);  // é is a letter
  // Inside a run of spaces the run itself is the word, here bytes 11 and 12.
  doc.WordAt(12, &s, &e);
  EXPECT_EQ(s, 11);
  EXPECT_EQ(e, 13);
  doc.WordAt(16, &s, &e);  // after the end of a line: the word before it
  EXPECT_EQ(s, 13);
  EXPECT_EQ(e, 16);
}

TEST(DocumentTest, CharacterOffsetsCountUtf16) {
  Document doc;
  doc.SetText("a\r\n\xc3\xa9\xf0\x9f\x98\x80z");
  EXPECT_EQ(doc.CharCount(), 7);  // a CR LF é (surrogate pair) z
  // Pairs of byte position and UTF-16 index, up to the end of the text. The emoji takes 4 bytes
  // but 2 units, hence the step from 5, 4 to 9, 6; both directions must agree on each pair.
  const std::vector<std::pair<Pos, Pos>> pairs = {{0, 0}, {1, 1}, {3, 3}, {5, 4}, {9, 6}, {10, 7}};
  for (auto [pos, index] : pairs) {
    EXPECT_EQ(doc.CharIndexOfPos(pos), index) << pos;
    EXPECT_EQ(doc.PosOfCharIndex(index), pos) << index;
  }
  // The byte 0xFF makes the text invalid as UTF-8, so it is read as Latin-1, where each byte is
  // one unit and positions equal indexes.
  doc.SetText("a\xff\r\n");
  EXPECT_EQ(doc.encoding(), Encoding::Latin1);
  EXPECT_EQ(doc.CharCount(), 4);
  EXPECT_EQ(doc.PosOfCharIndex(2), 2);
}

TEST(DocumentTest, UndoGroupsTypingByWord) {
  Document doc;
  doc.SetText("");
  // The empty text is the saved state. Setting it on an empty document must leave no undo step
  // either, because the Undo after the three typed groups is expected to find nothing.
  doc.SetSavePoint();
  const std::string typed = "ab cd\nef";
  for (std::size_t i = 0; i < typed.size(); ++i)
    doc.Replace(Pos(i), 0, typed.substr(i, 1), EditKind::Typing);
  EXPECT_FALSE(doc.AtSavePoint());
  // The typing splits after the space and after the line end into "ab ", "cd\n" and "ef", and each
  // Undo takes off one whole group.
  const std::vector<std::string> back = {"ab cd\n", "ab ", "", ""};
  Pos caret = -1;
  for (std::size_t i = 0; i + 1 < back.size(); ++i) {
    ASSERT_TRUE(doc.Undo(&caret));
    EXPECT_EQ(doc.Text(), back[i]);
    // The caret goes to where the removed group began, which here is the end of what remains.
    EXPECT_EQ(caret, Pos(back[i].size()));
  }
  EXPECT_TRUE(doc.AtSavePoint());
  EXPECT_FALSE(doc.Undo(&caret));
  ASSERT_TRUE(doc.Redo(&caret));
  EXPECT_EQ(doc.Text(), "ab ");
  EXPECT_EQ(caret, 3);
}

TEST(DocumentTest, SavePointComesBackOrIsLost) {
  Document doc;
  // Loading through Append and FinishLoad leaves the loaded text as the saved state and records
  // nothing to undo.
  doc.Append("base");
  doc.FinishLoad();
  EXPECT_TRUE(doc.AtSavePoint());
  EXPECT_FALSE(doc.CanUndo());
  doc.Replace(4, 0, "1");
  doc.Replace(5, 0, "2");
  doc.SetSavePoint();
  Pos caret;
  doc.Undo(&caret);
  EXPECT_FALSE(doc.AtSavePoint());
  doc.Redo(&caret);
  EXPECT_TRUE(doc.AtSavePoint());
  // Going back to "base" puts the saved text "base12" ahead, within reach of Redo alone. The next
  // edit drops what could be redone, so no later undo may report the save point again.
  doc.Undo(&caret);
  doc.Undo(&caret);
  doc.Replace(0, 0, "x");  // the save point was in the dropped redo branch
  EXPECT_FALSE(doc.AtSavePoint());
  doc.Undo(&caret);
  EXPECT_FALSE(doc.AtSavePoint());
  EXPECT_EQ(doc.Text(), "base");
}

TEST(DocumentTest, LargeSetStartsANewHistory) {
  Document doc;
  doc.SetText("small");
  EXPECT_TRUE(doc.CanUndo());
  // One byte over the limit is enough to start the history afresh: "small" cannot be brought back,
  // and the new text does not count as saved.
  doc.SetText(std::string(std::size_t(Document::kUndoLimit) + 1, 'x'));
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.AtSavePoint());
  doc.SetText("again");
  Pos caret;
  // The text is compared only if Undo reports success, so this fails just when an undo really
  // replaces "again" with something else.
  EXPECT_FALSE(doc.Undo(&caret) && doc.Text() != "again");
}

// An undo is reported like any other edit with its counts swapped: "EYY" over 2 bytes is 2 removed
// and 3 inserted, and taking it back is 3 removed and 2 inserted at the same start.
TEST(DocumentTest, ChangeListenerSeesEachChange) {
  Document doc;
  std::vector<Document::Change> seen;
  doc.SetChangeListener([&](const Document::Change& c) { seen.push_back(c); });
  doc.SetText("hello");
  doc.Replace(1, 2, "EYY");
  Pos caret;
  doc.Undo(&caret);
  // Fatal, since the checks below index the three changes.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].removed, 0);
  EXPECT_EQ(seen[0].inserted, 5);
  EXPECT_EQ(seen[1].start, 1);
  EXPECT_EQ(seen[1].removed, 2);
  EXPECT_EQ(seen[1].inserted, 3);
  EXPECT_EQ(seen[2].start, 1);
  EXPECT_EQ(seen[2].removed, 3);
  EXPECT_EQ(seen[2].inserted, 2);
}

}  // namespace
}  // namespace nudax::text
