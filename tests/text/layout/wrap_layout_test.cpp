// The wrap layout against a full rewrap by the plain model, on random texts and widths, before
// and after edits, inside long lines with checkpoints close together, for every line-end form;
// and the characters it counts before its checkpoints against the caret's own steps.
#include <gtest/gtest.h>

#include "base/Utf8.h"
#include "text/NaiveDocument.h"
#include "text/RandomText.h"
#include "text/buffer/CharMoves.h"
#include "text/layout/WrapLayout.h"

namespace nudax {
namespace {

Encoding EncodingOf(const std::string& t) { return IsValidUtf8(t) ? Encoding::Utf8 : Encoding::Latin1; }

void ExpectRows(const WrapLayout& layout, const std::string& text, int width, bool allPositions) {
  NaiveDocument model;
  model.SetWidth(width);
  model.SetText(text);
  ASSERT_EQ(layout.RowCount(), model.RowCount());
  for (Pos r = 0; r < model.RowCount(); ++r) {
    const Row a = layout.RowAt(r), b = model.RowAt(r);
    ASSERT_EQ(a.start, b.start) << "row " << r;
    ASSERT_EQ(a.end, b.end) << "row " << r;
    ASSERT_EQ(a.line, b.line) << "row " << r;
    ASSERT_EQ(a.lastOfLine, b.lastOfLine) << "row " << r;
  }
  const Pos n = Pos(text.size());
  for (Pos p = 0; p <= n; p += allPositions ? 1 : 7) {
    ASSERT_EQ(layout.RowOfPos(p, false), model.RowOfPos(p, false)) << "pos " << p;
    ASSERT_EQ(layout.RowOfPos(p, true), model.RowOfPos(p, true)) << "pos " << p;
  }
  for (Pos line = 0; line < model.LineCount(); ++line)
    ASSERT_EQ(layout.FirstRowOfLine(line), model.RowOfPos(model.LineStart(line))) << line;
  // Each checkpoint lies in its position's line at or before it, after the characters it counts.
  const TextRef t{ByteView{reinterpret_cast<const unsigned char*>(text.data()), n, nullptr, n}, layout.encoding()};
  std::vector<Pos> column(std::size_t(n) + 1, -1);  // at each character boundary, from its line's start
  for (Pos line = 0; line < model.LineCount(); ++line) {
    Pos c = 0, q = model.LineStart(line);
    for (const Pos end = model.LineEnd(line); q < end; q = NextCharPos(t, q)) column[std::size_t(q)] = c++;
    column[std::size_t(q)] = c;
  }
  for (Pos p = 0; p <= n; p += allPositions ? 1 : 7) {
    Pos chars = -1;
    const Pos at = layout.CheckpointBefore(p, &chars);
    ASSERT_GE(at, model.LineStart(model.LineOfPos(p))) << "pos " << p;
    ASSERT_LE(at, p) << "pos " << p;
    ASSERT_EQ(chars, column[std::size_t(at)]) << "pos " << p;
  }
}

struct Case {
  const char* name;
  int pieces;
  double lineEnds;
  bool invalid;
  WrapRule tuning;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WrapLayoutTest : public ::testing::TestWithParam<Case> {};

TEST_P(WrapLayoutTest, MatchesAFullRewrapAfterEveryEdit) {
  const Case c = GetParam();
  test_support::RandomText r(99);
  for (int round = 0; round < 6; ++round) {
    std::string model = r.Make(c.pieces, c.invalid, c.lineEnds);
    GapBuffer buf;
    buf.Assign(model);
    LineIndex lines(&buf);
    WrapLayout layout(&buf, &lines, c.tuning);
    int width = r.Int(1, 24);
    Encoding enc = EncodingOf(model);
    layout.Rebuild(width, enc);
    ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, model, width, true));
    for (int step = 0; step < 120; ++step) {
      if (step % 40 == 39) {
        width = r.Int(1, 24);
        layout.SetWidth(width);
      } else {
        // Most edits land inside the longest line, where the checkpoints are.
        Pos start = r.Int64(0, Pos(model.size()));
        if (r.Int(0, 3) != 0) {
          Pos best = 0, bestLen = -1;
          for (Pos l = 0; l < lines.LineCount(); ++l)
            if (lines.LineEnd(l) - lines.LineStart(l) > bestLen)
              best = l, bestLen = lines.LineEnd(l) - lines.LineStart(l);
          start = lines.LineStart(best) + r.Int64(0, bestLen);
        }
        const Pos length = r.Int(0, 2) == 0 ? r.Int64(0, std::min<Pos>(Pos(model.size()) - start, 9)) : 0;
        const std::string text = r.Make(r.Int(0, 3), c.invalid && r.Int(0, 4) == 0, c.lineEnds);
        const std::string removed = model.substr(std::size_t(start), std::size_t(length));
        buf.Replace(start, length, text);
        model.replace(std::size_t(start), std::size_t(length), text);
        const LineIndex::LinesChanged changed = lines.Update(start, removed, Pos(text.size()));
        if (EncodingOf(model) != enc) {
          enc = EncodingOf(model);
          layout.Rebuild(width, enc);
        } else {
          layout.Update(changed, start, length, Pos(text.size()));
        }
      }
      const bool all = step % 10 == 0 && model.size() < 4000;
      ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, model, width, all)) << "step " << step;
    }
  }
}

constexpr WrapRule kTight{.checkpointRows = 4, .checkpointBytes = 6, .longLine = 48};
constexpr WrapRule kSparse{.checkpointRows = 9, .checkpointBytes = 1, .longLine = 200};

INSTANTIATE_TEST_SUITE_P(Texts, WrapLayoutTest,
                         ::testing::Values(Case{"ShortLines", 300, 1.0, false, kTight},
                                           Case{"LongLinesTight", 500, 0.03, false, kTight},
                                           Case{"LongLinesSparse", 800, 0.02, false, kSparse},
                                           Case{"LongLinesInvalid", 500, 0.03, true, kTight},
                                           Case{"OneLine", 700, 0.0, false, kTight},
                                           Case{"DefaultTuning", 4000, 0.002, false, WrapRule()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Words of plain ASCII, long runs without spaces and runs of spaces: the fast path of wrapping.
TEST(WrapLayoutPlainTest, AsciiRowsMatchTheModel) {
  test_support::RandomText r(3);
  const std::vector<std::string> pieces = {
      "a", "bc", " ", "   ", "wordwordword", "x", "\n", "\r\n", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", "\t"};
  for (int round = 0; round < 80; ++round) {
    std::string text;
    // Every other pair of rounds without the TAB: a text of nothing but ASCII wraps on its own path.
    const int choices = round % 4 < 2 ? int(pieces.size()) : int(pieces.size()) - 1;
    for (int i = r.Int(0, 300); i > 0; --i) text += pieces[std::size_t(r.Int(0, choices - 1))];
    GapBuffer buf;
    buf.Assign(text);
    LineIndex lines(&buf);
    // Checkpoints close together, and the usual ones, which leave most lines without any.
    WrapLayout layout(&buf, &lines, round % 2 ? kTight : WrapRule());
    int width = r.Int(1, 30);
    layout.Rebuild(width, Encoding::Utf8);
    ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, text, width, true));
    width = r.Int(1, 30);
    layout.SetWidth(width);
    ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, text, width, true));
  }
}

// Lines of about as many rows as fit in a line's count of one byte, with no checkpoints (too
// short for them), at width 1 and 2, before and after an edit that adds a row.
TEST(WrapLayoutPlainTest, LinesOfAbout255RowsWithoutCheckpoints) {
  std::string text;
  for (int n = 250; n <= 258; ++n) text += std::string(std::size_t(n), 'a' + char(n % 26)) + "\n";
  text += std::string(300, ' ') + "\n" + std::string(254, 'b') + "\xC3\xA9\n";
  for (const int width : {1, 2}) {
    GapBuffer buf;
    buf.Assign(text);
    LineIndex lines(&buf);
    WrapLayout layout(&buf, &lines);
    layout.Rebuild(width, Encoding::Utf8);
    ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, text, width, true)) << width;
    std::string edited = text;
    const Pos at = lines.LineStart(4) + 3;  // the line of 254 bytes grows to 255
    edited.insert(std::size_t(at), "z");
    buf.Replace(at, 0, "z");
    layout.Update(lines.Update(at, "", 1), at, 0, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, edited, width, true)) << width;
  }
}

// Long runs without spaces wrap into rows of exactly the width, which an edit after them crosses
// without reading; edits put spaces, wide characters and marks into them and take them out.
TEST(WrapLayoutPlainTest, EditsAmongRunsWithoutSpaces) {
  test_support::RandomText r(17);
  const std::vector<std::string> edits = {"x", "yz", " ", "  ", "\xe4\xb8\x80", "\xcc\x81", "\t", "\n", "", "longrun"};
  for (const WrapRule tuning : {kTight, kSparse, WrapRule{.checkpointRows = 2, .checkpointBytes = 1, .longLine = 48}}) {
    for (int round = 0; round < 8; ++round) {
      std::string model;
      for (int k = r.Int(1, 6); k > 0; --k) {
        model += std::string(std::size_t(r.Int(0, 400)), char('a' + r.Int(0, 25)));
        if (r.Int(0, 2) == 0) model += r.Int(0, 1) ? " " : "one two three ";
      }
      GapBuffer buf;
      buf.Assign(model);
      LineIndex lines(&buf);
      WrapLayout layout(&buf, &lines, tuning);
      const int width = r.Int(1, 13);
      Encoding enc = EncodingOf(model);
      layout.Rebuild(width, enc);
      for (int step = 0; step < 60; ++step) {
        const Pos start = r.Int64(0, Pos(model.size()));
        const Pos length = r.Int(0, 1) ? r.Int64(0, std::min<Pos>(Pos(model.size()) - start, 3)) : 0;
        const std::string text = edits[std::size_t(r.Int(0, int(edits.size()) - 1))];
        const std::string removed = model.substr(std::size_t(start), std::size_t(length));
        buf.Replace(start, length, text);
        model.replace(std::size_t(start), std::size_t(length), text);
        const LineIndex::LinesChanged changed = lines.Update(start, removed, Pos(text.size()));
        if (EncodingOf(model) != enc) {
          enc = EncodingOf(model);
          layout.Rebuild(width, enc);
        } else {
          layout.Update(changed, start, length, Pos(text.size()));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, model, width, false)) << "step " << step;
      }
    }
  }
}

// Spaces and TABs that run far past the width hang at the end of their row, wherever the run
// stands in its line and whatever follows it; the same with the gap inside the line, and after
// an edit that lengthens the run or puts a word into it.
TEST(WrapLayoutPlainTest, SpacesHangPastTheWidth) {
  const std::string runs = std::string(700, ' ') + "\t\t" + std::string(90, ' ') + std::string(40, '\t');
  const std::vector<std::string> texts = {
      "ab" + runs + "cd",
      runs + "word",
      "word" + runs,
      "x" + runs + "\xe4\xb8\x80\xe4\xb8\x80 y",  // a wide character after the run
      "x" + runs + "\xcc\x81z",                   // a mark right after the run
      "x" + runs + "\xff\xfe rest",               // bytes that are not UTF-8
      "one two" + runs + "three" + runs + "\n" + runs + "\r\n" + runs,
      std::string(300, 'q') + runs + std::string(300, 'r'),
  };
  for (const WrapRule tuning : {kTight, WrapRule()}) {
    for (std::size_t c = 0; c < texts.size(); ++c) {
      for (const int width : {1, 2, 3, 8, 9, 40}) {
        std::string model = texts[c];
        GapBuffer buf;
        buf.Assign(model);
        LineIndex lines(&buf);
        WrapLayout layout(&buf, &lines, tuning);
        const Encoding enc = EncodingOf(model);
        layout.Rebuild(width, enc);
        ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, model, width, false)) << c << " at " << width;
        // Into the first run: more spaces, then a word.
        for (const std::string& text : {std::string(50, ' '), std::string("mid")}) {
          const Pos at = Pos(model.find(' ')) + 350;
          buf.Replace(at, 0, text);
          model.insert(std::size_t(at), text);
          layout.Update(lines.Update(at, "", Pos(text.size())), at, 0, Pos(text.size()));
          ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, model, width, false))
              << c << " at " << width << " after " << text.size();
        }
      }
    }
  }
}

// A line of one letter, long enough for checkpoints, edited inside and then cut: the rows from the
// edit to the line's old end are the width each, and the old end is no row start. Every width from
// 1 to 10 and lengths around a few checkpoints, each with the edits that end at the line's end.
TEST(WrapLayoutPlainTest, CuttingALineOfOneLetterToItsEnd) {
  struct Cut {
    const char* name;
    Pos (*from)(Pos length);  // the cut runs from here to the line's end
  };
  const Cut cuts[] = {{"all", [](Pos) { return Pos(0); }},
                      {"from the middle", [](Pos n) { return n / 2; }},
                      {"all but one", [](Pos) { return Pos(1); }},
                      {"the last byte", [](Pos n) { return n - 1; }}};
  for (const Cut& cut : cuts) {
    for (int width = 1; width <= 10; ++width) {
      for (Pos length = 250; length < 250 + 73 * 13; length += 13) {
        std::string model(std::size_t(length), 'J');
        GapBuffer buf;
        buf.Assign(model);
        LineIndex lines(&buf);
        WrapLayout layout(&buf, &lines);
        layout.Rebuild(width, Encoding::Utf8);
        // Typed into the middle: the stretches after it are found plain.
        const Pos at = length / 2;
        buf.Replace(at, 0, "J");
        model.insert(std::size_t(at), "J");
        layout.Update(lines.Update(at, "", 1), at, 0, 1);
        const Pos from = cut.from(Pos(model.size()));
        const std::string removed = model.substr(std::size_t(from));
        buf.Replace(from, Pos(removed.size()), "");
        model.erase(std::size_t(from));
        layout.Update(lines.Update(from, removed, 0), from, Pos(removed.size()), 0);
        ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, model, width, false))
            << "cut " << cut.name << " at width " << width << " of " << length + 1;
      }
    }
  }
}

TEST(WrapLayoutPlainTest, ParallelRebuildOfALargeText) {
  test_support::RandomText r(8);
  std::string text;
  while (text.size() < (std::size_t(3) << 20)) text += r.Make(2000, false, 0.3);
  text += std::string(200000, 'q');  // one long line near the end
  GapBuffer buf;
  buf.Assign(text);
  LineIndex lines(&buf);
  WrapLayout layout(&buf, &lines);
  layout.Rebuild(17, Encoding::Utf8);
  // Then the same text at other widths, narrower and wider than most lines, and back.
  for (const int width : {17, 5, 60, 400, 17}) {
    layout.SetWidth(width);
    NaiveDocument model;
    model.SetWidth(width);
    model.SetText(text);
    ASSERT_EQ(layout.RowCount(), model.RowCount()) << width;
    for (int k = 0; k < 2000; ++k) {
      const Pos row = r.Int64(0, model.RowCount() - 1);
      ASSERT_EQ(layout.RowAt(row).start, model.RowAt(row).start) << row << " at " << width;
      ASSERT_EQ(layout.RowAt(row).end, model.RowAt(row).end) << row << " at " << width;
    }
  }
}

// Many blocks of short lines that all fit, then edits that make some blocks need measuring again
// (a TAB, a long line, wide characters, new line ends), on either side of the gap, each followed
// by a change of width.
TEST(WrapLayoutPlainTest, AWidthChangeAfterEditsMeasuresTheEditedBlocks) {
  test_support::RandomText r(21);
  std::string model = std::string(5000, 'l') + "\n";  // a line with checkpoints, edited in place
  for (int i = 0; i < 6000; ++i) model += std::string(std::size_t(r.Int(0, 30)), 'a' + char(i % 26)) + "\r\n";
  GapBuffer buf;
  buf.Assign(model);
  LineIndex lines(&buf);
  WrapLayout layout(&buf, &lines);
  layout.Rebuild(40, Encoding::Utf8);
  const std::vector<std::string> edits = {
      "\t", "\tx\t", std::string(90, 'w'), "\xE6\x97\xA5\xE6\x9C\xAC", "\n", "ab cd\r\nef", "", " "};
  int width = 40;
  for (int step = 0; step < 60; ++step) {
    const Pos start = r.Int64(0, step % 2 ? Pos(model.size()) : lines.LineEnd(0));
    const Pos length = r.Int(0, 3) == 0 ? std::min<Pos>(Pos(model.size()) - start, r.Int(0, 80)) : 0;
    const std::string text = edits[std::size_t(r.Int(0, int(edits.size()) - 1))];
    const std::string removed = model.substr(std::size_t(start), std::size_t(length));
    buf.Replace(start, length, text);
    model.replace(std::size_t(start), std::size_t(length), text);
    layout.Update(lines.Update(start, removed, Pos(text.size())), start, length, Pos(text.size()));
    if (step % 3 == 0) buf.Text();  // the gap to the end: every block on one side of it
    const int widths[] = {31, 40, 8, 100, 25};
    width = widths[step % 5];
    layout.SetWidth(width);
    ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, model, width, false)) << "step " << step;
  }
}

// A width the layout had just before comes back without a rewrap, unless an edit or a rebuild
// came in between: each step, then the rows against a full rewrap.
TEST(WrapLayoutPlainTest, GoingBackToTheWidthBeforeMatchesAFullRewrap) {
  test_support::RandomText r(5);
  std::string model = r.Make(3000, false, 0.05) + "\n" + std::string(3000, 'k') + "\n" + r.Make(800, false, 0.2);
  GapBuffer buf;
  buf.Assign(model);
  LineIndex lines(&buf);
  WrapLayout layout(&buf, &lines);
  layout.Rebuild(40, Encoding::Utf8);
  int width = 40;
  struct Step {
    const char* what;
    int width;  // for "width"
  };
  const Step steps[] = {{"width", 9},  {"width", 40}, {"width", 9},  {"edit", 0},    {"width", 40}, {"width", 9},
                        {"edit", 0},   {"edit", 0},   {"width", 40}, {"rebuild", 0}, {"width", 9},  {"width", 40},
                        {"width", 13}, {"width", 40}, {"edit", 0},   {"width", 13},  {"width", 40}};
  for (const Step& step : steps) {
    if (std::string(step.what) == "width") {
      width = step.width;
      layout.SetWidth(width);
    } else if (std::string(step.what) == "rebuild") {
      layout.Rebuild(width, Encoding::Utf8);
    } else {
      // A word long enough to change the rows of its line at any width, into the line of k.
      const Pos start = Pos(model.find("kkk")) + r.Int(0, 2500);
      const std::string text = " " + std::string(std::size_t(r.Int(20, 60)), 'w') + " ";
      buf.Replace(start, 0, text);
      model.insert(std::size_t(start), text);
      layout.Update(lines.Update(start, "", Pos(text.size())), start, 0, Pos(text.size()));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectRows(layout, model, width, false)) << step.what << " " << step.width;
  }
}

}  // namespace
}  // namespace nudax
