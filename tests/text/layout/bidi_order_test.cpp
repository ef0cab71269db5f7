// The order a row's characters are drawn in: against Unicode's own conformance data, and on
// wrapped lines, where each row is ordered on its own after the line is broken.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/ShownDocument.h"
#include "text/view/RowOrder.h"

namespace nudax {
namespace {

std::string Utf8(const std::vector<char32_t>& points) {
  std::string s;
  for (char32_t c : points) {
    if (c < 0x80) {
      s += char(c);
    } else if (c < 0x800) {
      s += char(0xC0 | (c >> 6));
      s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += char(0xE0 | (c >> 12));
      s += char(0x80 | ((c >> 6) & 0x3F));
      s += char(0x80 | (c & 0x3F));
    } else {
      s += char(0xF0 | (c >> 18));
      s += char(0x80 | ((c >> 12) & 0x3F));
      s += char(0x80 | ((c >> 6) & 0x3F));
      s += char(0x80 | (c & 0x3F));
    }
  }
  return s;
}

// The code points of a row from left to right, as the view orders its characters: a character
// drawn right to left shows its code points in reverse, as the conformance data (which reorders
// no marks, L3) lists them; the characters X9 removes are left out, as there.
std::vector<char32_t> VisualPoints(const RowOrder& order) {
  std::vector<char32_t> out;
  for (int i : order.visual) {
    const Cell& c = order.chars[i];
    const bool rtl = order.levels[i] % 2 == 1;
    for (int k = 0; k < c.count; ++k) {
      const char32_t cp = c.points[rtl ? c.count - 1 - k : k];
      if (!RemovedByX9(cp)) out.push_back(cp);
    }
  }
  return out;
}

RowOrder OrderOf(test_support::ShownDocument& doc, Pos rowIndex, bool ltr = false) {
  RowOrder order;
  const Row row = doc.RowAt(rowIndex);
  OrderRow(doc.view, row, !ltr && LineIsRtl(doc, row.line), &order);
  return order;
}

// Every case of BidiCharacterTest.txt whose paragraph is left to right or takes its direction
// from its first strong character (the editor's lines do the latter): the view draws the code
// points in the order the file gives, and finds the paragraph's direction the file gives.
TEST(BidiOrderTest, AgreesWithUnicodeConformanceData) {
  const char* path = "/usr/share/unicode/BidiCharacterTest.txt";
  std::ifstream in(path);
  if (!in) GTEST_SKIP() << path << " is missing (Debian package unicode-data)";
  test_support::ShownDocument doc;
  ASSERT_TRUE(doc.SetWidth(4096));
  std::string line;
  int checked = 0, failed = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, ';');) fields.push_back(f);
    ASSERT_EQ(fields.size(), 5u) << line;
    const int dir = std::stoi(fields[1]);
    if (dir == 1) continue;  // right to left by force: no line of the editor is
    std::vector<char32_t> points;
    std::stringstream cps(fields[0]);
    for (std::string h; cps >> h;) points.push_back(char32_t(std::stoul(h, nullptr, 16)));
    bool breaks = false;
    for (char32_t c : points) breaks = breaks || c == '\n' || c == '\r';
    if (breaks) continue;  // a line end ends the editor's line
    std::vector<char32_t> expected;
    std::stringstream order(fields[4]);
    for (std::string i; order >> i;) expected.push_back(points[std::stoul(i)]);
    doc.SetText(Utf8(points));
    ASSERT_EQ(doc.RowCount(), 1) << line;
    const RowOrder got = OrderOf(doc, 0, dir == 0);
    const bool rtl = dir == 2 && std::stoi(fields[2]) == 1;
    ++checked;
    if (got.rtl != rtl || VisualPoints(got) != expected) {
      if (++failed <= 10) {
        std::string shown;
        for (char32_t c : VisualPoints(got)) shown += " " + std::to_string(unsigned(c));
        std::string want;
        for (char32_t c : expected) want += " " + std::to_string(unsigned(c));
        ADD_FAILURE() << "case: " << line << "\n got" << shown << "\nwant" << want << " rtl " << got.rtl;
      }
    }
  }
  EXPECT_EQ(failed, 0) << "of " << checked;
  EXPECT_GT(checked, 40000);
}

// A wrapped right-to-left line is ordered per row: its first row is the right end of the first
// part, and the space at a row's end goes to the row's end in the line's direction (L1).
TEST(BidiOrderTest, OrdersEachRowOfAWrappedLineOnItsOwn) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> rows;  // each row's bytes from left to right, characters whole
  } cases[] = {
      // Hebrew alef bet gimel, a space, dalet he vav: two rows at a width of 4.
      {"\u05d0\u05d1\u05d2 \u05d3\u05d4\u05d5", 4, {" \u05d2\u05d1\u05d0", "\u05d5\u05d4\u05d3"}},
      // English inside Hebrew keeps its own order; the number too.
      {"\u05d0 abc 12 \u05d1", 40, {"\u05d1 abc 12 \u05d0"}},
      // Hebrew inside English: reversed in place, the brackets kept for the drawing to mirror.
      {"ab (\u05d0\u05d1) cd", 40, {"ab (\u05d1\u05d0) cd"}},
      // Arabic letters with a mark: the mark stays with its letter.
      {"\u0628\u064e\u062a", 40, {"\u062a\u0628\u064e"}},
      {"plain text", 40, {"plain text"}},
      // A row of a right-to-left line holding only digits is ordered too: its trailing space at
      // the line's end side, the left.
      {"\u05d0\u05d1\u05d2 12 34", 4, {" \u05d2\u05d1\u05d0", " 12", "34"}},
  };
  for (const Case& c : cases) {
    test_support::ShownDocument doc;
    ASSERT_TRUE(doc.SetWidth(c.width));
    doc.SetText(c.text);
    ASSERT_EQ(doc.RowCount(), Pos(c.rows.size())) << c.text;
    for (Pos r = 0; r < doc.RowCount(); ++r) {
      const RowOrder order = OrderOf(doc, r);
      std::string shown;
      for (int i : order.visual) shown += doc.Substr(order.chars[i].pos, order.chars[i].bytes);
      EXPECT_EQ(shown, c.rows[r]) << c.text << " row " << r;
      int cell = 0;
      for (int i : order.visual) {
        EXPECT_EQ(order.left[i], cell);
        cell += order.chars[i].cells;
      }
    }
  }
}

TEST(BidiOrderTest, TellsTheRowsThatAskForOrderOrShape) {
  struct Case {
    const char* text;
    bool asks;
  } cases[] = {
      {"plain ASCII text", false},
      {"caf\u00e9 na\u0308ive \u201cquoted\u201d \u2014 dash", false},      // Latin with marks, punctuation
      {"\u4e2d\u6587 \U0001F44D\uFE0F \U0001F468\u200D\U0001F469", false},  // CJK, emoji, a ZWJ sequence
      {"\u05e9\u05dc\u05d5\u05dd", true},                                   // Hebrew
      {"\u0645\u0631\u062d\u0628\u0627", true},                             // Arabic
      {"\u0661\u0662", true},                                               // Arabic-Indic digits
      {"a\u202Eb", true},                                                   // a direction override
      {"\u0915\u094D\u0937", true},                                         // a Devanagari conjunct
      {"\u0E01\u0E34", true},                                               // Thai with a vowel mark
      {"\u0915\u0916", false},  // Devanagari letters alone: one glyph a cell
  };
  for (const Case& c : cases) {
    test_support::ShownDocument doc;
    doc.SetText(c.text);
    EXPECT_EQ(RowAsksForOrder(doc.view, doc.RowAt(0)), c.asks) << c.text;
  }
}

TEST(BidiOrderTest, TakesALinesDirectionFromItsFirstStrongCharacter) {
  struct Case {
    const char* text;
    bool rtl;
  } cases[] = {
      {"abc \u05d0", false},
      {"\u05d0 abc", true},
      {"123 \u0627", true},
      {"123 ...", false},
      {"\u2067abc\u2069 \u05d0", true},  // an isolate is skipped (P2)
  };
  for (const Case& c : cases) {
    test_support::ShownDocument doc;
    doc.SetText(std::string(c.text) + "\nabc");
    EXPECT_EQ(LineIsRtl(doc, 0), c.rtl) << c.text;
    EXPECT_FALSE(LineIsRtl(doc, 1));
  }
}

}  // namespace
}  // namespace nudax
