// The rows a view wraps a document into, and the cells of a row, on small texts with known
// answers: a view keeps the rows, the document the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/RandomText.h"
#include "text/ShownDocument.h"
#include "text/buffer/GapBuffer.h"
#include "text/layout/Cells.h"

namespace nudax {
namespace {

std::vector<std::string> RowTexts(test_support::ShownDocument& doc) {
  std::vector<std::string> out;
  for (Pos r = 0; r < doc.RowCount(); ++r) {
    const Row row = doc.RowAt(r);
    out.push_back(doc.Substr(row.start, row.end - row.start));
  }
  return out;
}

TEST(ViewRowsTest, WrapsGreedilyAfterSpaces) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> rows;
  } cases[] = {
      {"aaa bbb ccc", 6, {"aaa ", "bbb ", "ccc"}},
      {"aaa bbb ccc", 7, {"aaa bbb ", "ccc"}},    // the space past a full row stays on it
      {"aaa    bbb", 4, {"aaa    ", "bbb"}},      // spaces stay on the row they start on
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},  // a long word breaks where it stops fitting
      {"ab cdefghijkl", 5, {"ab ", "cdefg", "hijkl"}},
      {"x\r\nyy zz\nw", 3, {"x", "yy ", "zz", "w"}},
      {"\t\tab", 3, {"\t\t", "ab"}},  // a TAB is a space, 8 cells here
      {"a\tb", 8, {"a\t", "b"}},      // the TAB reaches cell 8, b does not fit
      {"a\tb", 9, {"a\tb"}},
      {"\xe4\xb8\x80\xe4\xb8\x80\xe4\xb8\x80", 5, {"\xe4\xb8\x80\xe4\xb8\x80", "\xe4\xb8\x80"}},
      {"\xe4\xb8\x80", 1, {"\xe4\xb8\x80"}},  // a wide character alone on a narrow row
      {"abe\xcc\x81"
       "cd",
       3,
       {"abe\xcc\x81", "cd"}},  // the mark stays with its base
      {"e\xcc\x81"
       "e\xcc\x81",
       1,
       {"e\xcc\x81", "e\xcc\x81"}},
      // An emoji sequence, a flag and a syllable of jamo are one character, two cells wide.
      {"ab\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"
       "c",
       3,
       {"ab",
        "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"
        "c"}},
      {"x\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"
       "y",
       1,
       {"x", "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", "y"}},
      {"\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xab\xf0\x9f\x87\xb7",
       3,
       {"\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa", "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7"}},
      {"a\xe2\x9d\xa4\xef\xb8\x8f", 2, {"a", "\xe2\x9d\xa4\xef\xb8\x8f"}},  // VS16 makes it wide
      {"a\xe2\x9d\xa4", 2, {"a\xe2\x9d\xa4"}},
      {"\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8\xe1\x84\x80\xe1\x85\xa1",
       3,
       {"\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8", "\xe1\x84\x80\xe1\x85\xa1"}},
      {"ab \xcc\x81"
       "cd",
       3,
       {"ab \xcc\x81", "cd"}},  // a mark on a space hangs with it
      {"", 5, {""}},
      {"a\n\nb", 5, {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)) + " at " + std::to_string(c.width));
    test_support::ShownDocument doc;
    doc.SetWidth(c.width);
    doc.SetText(c.text);
    EXPECT_EQ(RowTexts(doc), c.rows);
  }
}

// However the text is cut into rows, each row starts and ends at a character boundary.
TEST(ViewRowsTest, RowsNeverSplitACharacter) {
  test_support::RandomText r(77);
  for (int round = 0; round < 60; ++round) {
    test_support::ShownDocument doc;
    doc.SetWidth(r.Int(1, 12));
    doc.SetText(r.Make(r.Int(1, 120), false, 0.05));
    for (int edit = 0; edit < 20; ++edit) {
      const Pos at = r.Int64(0, doc.Length());
      doc.Replace(at, r.Int64(0, std::min<Pos>(6, doc.Length() - at)), r.Make(r.Int(0, 3), false, 0));
      for (Pos k = 0; k < doc.RowCount(); ++k) {
        const Row row = doc.RowAt(k);
        ASSERT_EQ(doc.CharBoundaryAtOrBefore(row.start), row.start) << k;
        ASSERT_EQ(doc.CharBoundaryAtOrBefore(row.end), row.end) << k;
      }
    }
  }
}

TEST(ViewRowsTest, RowOfPosAtABreak) {
  test_support::ShownDocument doc;
  doc.SetWidth(4);
  doc.SetText("abcdefgh\nij");
  ASSERT_EQ(doc.RowCount(), 3);
  EXPECT_EQ(doc.RowOfPos(4), 1);
  EXPECT_EQ(doc.RowOfPos(4, true), 0);
  EXPECT_EQ(doc.RowOfPos(8), 1);        // before the line end
  EXPECT_EQ(doc.RowOfPos(9, true), 2);  // the start of a line is never the end of the row before
  EXPECT_EQ(doc.RowOfPos(11), 2);
}

TEST(ViewRowsTest, CellsOfARow) {
  test_support::ShownDocument doc;
  doc.SetWidth(40);
  doc.SetText(
      "a\tb\xe4\xb8\x80"
      "e\xcc\x81"
      "\x01");
  const Row row = doc.RowAt(0);
  struct Expected {
    Pos pos;
    int bytes, cell, cells;
    char32_t cp;
  };
  const std::vector<Expected> expected = {
      {0, 1, 0, 1, 'a'},    {1, 1, 1, 7, '\t'}, {2, 1, 8, 1, 'b'},
      {3, 3, 9, 2, 0x4E00}, {6, 3, 11, 1, 'e'}, {9, 1, 12, 1, 1},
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
  EXPECT_EQ(doc.CellOfPos(row, 2), 8);
  EXPECT_EQ(doc.CellOfPos(row, 10), 13);
  EXPECT_EQ(doc.CellOfPos(row, 7), 11);  // inside e and its mark: the character's cell
  EXPECT_EQ(doc.PosOfCell(row, 4), 1);   // left half of the TAB
  EXPECT_EQ(doc.PosOfCell(row, 5), 2);   // right half: after it
  EXPECT_EQ(doc.PosOfCell(row, 10), 6);  // right half of the wide character
  EXPECT_EQ(doc.PosOfCell(row, 11), 6);
  EXPECT_EQ(doc.PosOfCell(row, 12), 9);  // never between a base and its mark
  EXPECT_EQ(doc.PosOfCell(row, 13), 10);
  EXPECT_EQ(doc.PosOfCell(row, 99), 10);
}

// A row's cells are the characters the segmentation finds, whichever way the walk takes: every
// pair of ASCII characters side by side, ASCII before combining marks, joiners and keycaps, CR LF.
TEST(ViewRowsTest, TheCellsOfARowAreTheCharactersTheSegmentationFinds) {
  std::string text;
  for (char a = 0x20; a < 0x7F; ++a)
    for (char b = 0x20; b < 0x7F; ++b) text += {a, b};
  text +=
      "e\xcc\x81 a\xe2\x80\x8d"
      "b #\xef\xb8\x8f\xe2\x83\xa3 x\ty\x7f"
      "z\x01"
      "a\xc3\xa9\xe4\xb8\x80q";
  test_support::ShownDocument doc;
  doc.SetWidth(1 << 20);
  doc.SetText(text);
  const Row row = doc.RowAt(0);
  ASSERT_EQ(row.end, static_cast<Pos>(text.size()));
  GapBuffer buffer;
  buffer.Assign(text);
  Pos pos = 0;
  int cell = 0;
  doc.ForEachCell(row, [&](const Cell& c) {
    int cells = 0;
    char32_t points[kMaxClusterPoints];
    int count = 0;
    const Pos end = ClusterEnd(buffer.View(), pos, row.end, &cells, nullptr, points, &count);
    EXPECT_EQ(c.pos, pos);
    EXPECT_EQ(c.pos + c.bytes, end) << "at " << pos;
    EXPECT_EQ(c.cell, cell) << "at " << pos;
    EXPECT_EQ(c.codePoint, points[0]) << "at " << pos;
    EXPECT_EQ(c.count, count) << "at " << pos;
    if (points[0] != '\t') EXPECT_EQ(c.cells, cells) << "at " << pos;
    pos = end;
    cell += c.cells;
    return true;
  });
  EXPECT_EQ(pos, row.end);
}

// The rows of a view, as its row ends and the lines they belong to.
std::vector<std::pair<Pos, Pos>> RowsOf(const TextView& view) {
  std::vector<std::pair<Pos, Pos>> out;
  for (Pos r = 0; r < view.RowCount(); ++r) out.push_back({view.RowAt(r).end, view.RowAt(r).line});
  return out;
}

// The rows a view wraps the document into from scratch at a width.
std::vector<std::pair<Pos, Pos>> FreshRows(Document& doc, int width) {
  TextView fresh(&doc);
  fresh.SetWidth(width);
  return RowsOf(fresh);
}

// Two views of one document, at their own widths, both follow every kind of change; a view given
// another document follows that one's changes only.
TEST(ViewRowsTest, EachViewKeepsItsOwnRowsOfOneDocument) {
  test_support::RandomText r(31);
  Document doc;
  TextView narrow(&doc), wide(&doc);
  narrow.SetWidth(5);
  wide.SetWidth(23);
  auto expectFresh = [&](const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(narrow.Width(), 5);
    ASSERT_EQ(wide.Width(), 23);
    ASSERT_EQ(RowsOf(narrow), FreshRows(doc, 5));
    ASSERT_EQ(RowsOf(wide), FreshRows(doc, 23));
  };
  doc.Append(r.Make(300, false, 0.1));
  doc.FinishLoad();
  expectFresh("a load");
  for (int step = 0; step < 40; ++step) {
    const Pos at = r.Int64(0, doc.Length());
    doc.Replace(at, r.Int64(0, std::min<Pos>(30, doc.Length() - at)), r.Make(r.Int(0, 8), step % 7 == 3, 0.2));
    ASSERT_NO_FATAL_FAILURE(expectFresh("an edit"));
  }
  Pos caret;
  while (doc.Undo(&caret)) ASSERT_NO_FATAL_FAILURE(expectFresh("an undo"));
  doc.Redo(&caret);
  expectFresh("a redo");
  doc.Replace(1, doc.Length() - 2, r.Make(400, false, 0.05));
  expectFresh("a replace of most of the text");
  doc.SetText("short\ttext");
  expectFresh("a whole-text set");
  doc.Clear();
  expectFresh("Clear");

  Document other;
  other.SetText("another text of a few words\nand lines");
  wide.SetDocument(&other);
  EXPECT_EQ(RowsOf(wide), FreshRows(other, 23));
  doc.SetText("the first document goes on alone, its rows in the narrow view");
  other.Replace(0, 7, "one more");
  EXPECT_EQ(RowsOf(narrow), FreshRows(doc, 5));
  EXPECT_EQ(RowsOf(wide), FreshRows(other, 23));
}

// A document that goes away before its view tells it so: the view can still take another one, and
// goes away itself without reaching the one gone.
TEST(ViewRowsTest, AViewWhoseDocumentWentTakesAnother) {
  Document kept;
  kept.SetText("the text that stays\nwith two lines");
  std::optional<Document> gone(std::in_place);
  gone->SetText("a text that goes away first");
  TextView view(&*gone);
  view.SetWidth(7);
  gone.reset();
  view.SetDocument(&kept);
  EXPECT_EQ(RowsOf(view), FreshRows(kept, 7));
  kept.Replace(0, 3, "one");
  EXPECT_EQ(RowsOf(view), FreshRows(kept, 7));
}

}  // namespace
}  // namespace nudax
