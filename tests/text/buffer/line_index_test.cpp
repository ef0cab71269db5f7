// The line index against line starts recomputed from a plain string, under random edits.
#include <gtest/gtest.h>

#include "text/RandomText.h"
#include "text/buffer/LineIndex.h"

namespace nudax {
namespace {

// The reference answer: a start follows each LF and each CR that has no LF after it, so CR LF
// counts once, at its LF. "a\r\nb" gives {0, 3} and "\n\r" gives {0, 1, 2}. Empty text has one
// line, and a final line end opens an empty last line.
std::vector<Pos> ModelStarts(const std::string& t) {
  std::vector<Pos> starts{0};
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == '\n' || (t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n'))) starts.push_back(Pos(i + 1));
  return starts;
}

// Strips the line end back from the next line's start, LF before CR, so "\r\n" goes from 2 to 0.
// The guards stop at the line's own start: for a text of just "\n" the second check would
// otherwise read before the first byte. The last line has no line end to strip.
Pos ModelLineEnd(const std::string& t, const std::vector<Pos>& starts, std::size_t line) {
  if (line + 1 == starts.size()) return Pos(t.size());
  Pos e = starts[line + 1];
  if (e > starts[line] && t[std::size_t(e - 1)] == '\n') --e;
  if (e > starts[line] && t[std::size_t(e - 1)] == '\r') --e;
  return e;
}

// Checks each answer of the index against the model. An ASSERT here returns only from this
// function, so callers that must stop wrap it in ASSERT_NO_FATAL_FAILURE.
void ExpectSame(const LineIndex& index, const std::string& t) {
  const std::vector<Pos> starts = ModelStarts(t);
  ASSERT_EQ(index.LineCount(), Pos(starts.size()));
  for (std::size_t i = 0; i < starts.size(); ++i) {
    ASSERT_EQ(index.LineStart(Pos(i)), starts[i]) << "line " << i;
    ASSERT_EQ(index.LineEnd(Pos(i)), ModelLineEnd(t, starts, i)) << "line " << i;
  }
  std::size_t line = 0;
  for (Pos p = 0; p <= Pos(t.size()); ++p) {
    while (line + 1 < starts.size() && starts[line + 1] <= p) ++line;
    ASSERT_EQ(index.LineOfPos(p), Pos(line)) << "pos " << p;
  }
  EXPECT_EQ(index.HasCrLf(), t.find("\r\n") != std::string::npos);
  bool lone = false;
  // An LF is lone when no CR stands before it, so "\r\n\n" has both a pair and a lone LF.
  for (std::size_t i = 0; i < t.size(); ++i) lone |= t[i] == '\n' && (i == 0 || t[i - 1] != '\r');
  EXPECT_EQ(index.HasLoneLf(), lone);
}

struct Shape {
  const char* name;
  int pieces;       // of the starting text
  double lineEnds;  // share of line-end pieces kept
  int maxEdit;      // pieces an edit inserts
};

// GoogleTest finds this by overload and prints the name instead of the raw bytes of the struct.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class LineIndexTest : public ::testing::TestWithParam<Shape> {};

// After each edit the index is brought up to date with Update alone, never rebuilt within a round,
// so an error left by one step can still show in later ones.
TEST_P(LineIndexTest, FollowsEveryEdit) {
  const Shape shape = GetParam();
  test_support::RandomText r(11);
  for (int round = 0; round < 4; ++round) {
    GapBuffer buf;
    std::string model = r.Make(shape.pieces, true, shape.lineEnds);
    buf.Assign(model);
    if (round % 2) buf.Replace(Pos(model.size()) / 2, 0, "");  // build with the gap inside
    LineIndex index(&buf);
    ExpectSame(index, model);
    for (int step = 0; step < 150; ++step) {
      const Pos start = r.Int64(0, Pos(model.size()));
      // Every 20th step may remove up to 5000 bytes, enough to take out many lines at once; the
      // others remove at most 6.
      const Pos length = r.Int64(0, std::min<Pos>(Pos(model.size()) - start, step % 20 == 0 ? 5000 : 6));
      const std::string text = r.Make(r.Int(0, shape.maxEdit), true, shape.lineEnds);
      // Saved before the edit, because Update is called once the buffer already holds the new text
      // and needs the bytes that are gone.
      const std::string removed = model.substr(std::size_t(start), std::size_t(length));
      const std::vector<Pos> before = ModelStarts(model);
      buf.Replace(start, length, text);
      model.replace(std::size_t(start), std::size_t(length), text);
      const LineIndex::LinesChanged changed = index.Update(start, removed, Pos(text.size()));
      const std::vector<Pos> after = ModelStarts(model);
      // Lines outside the reported range are the old ones, shifted after it.
      ASSERT_GE(changed.first, 0);
      // Lines outside the range must be equally many before and after. Removing "b" from "a\rb\nc"
      // joins CR and LF and turns 3 lines into 2, so oldLines must exceed newLines by 1.
      ASSERT_EQ(Pos(before.size()) - changed.oldLines, Pos(after.size()) - changed.newLines);
      // The bound is inclusive: the first reported line may change its content but must keep its
      // start.
      for (Pos i = 0; i <= changed.first; ++i) ASSERT_EQ(before[i], after[i]);
      for (Pos i = changed.first + changed.oldLines; i < Pos(before.size()); ++i)
        ASSERT_EQ(before[i] + Pos(text.size()) - length, after[i - changed.oldLines + changed.newLines]);
      // The full comparison visits each position, so larger texts get it every tenth step and
      // otherwise a sample of 50 random lines.
      if (step % 10 == 0 || model.size() < 3000) {
        ASSERT_NO_FATAL_FAILURE(ExpectSame(index, model));
      } else {
        ASSERT_EQ(index.LineCount(), Pos(after.size()));
        for (int k = 0; k < 50; ++k) {
          const std::size_t line = std::size_t(r.Int64(0, Pos(after.size()) - 1));
          ASSERT_EQ(index.LineStart(Pos(line)), after[line]);
          // A line's first position belongs to that line, not to the one before it.
          ASSERT_EQ(index.LineOfPos(after[line]), Pos(line));
        }
      }
    }
    ExpectSame(index, model);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LineIndexTest,
                         ::testing::Values(Shape{"Small", 40, 1.0, 4}, Shape{"ManyBlocks", 20000, 1.0, 6},
                                           Shape{"FewLineEnds", 20000, 0.02, 8}, Shape{"BigPastes", 3000, 1.0, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineIndexBuildTest, ParallelBuildOfALargeText) {
  // Over the size where the build splits the text between threads, with line ends of every form
  // falling on the pieces' edges.
  test_support::RandomText r(5);
  std::string model;
  while (model.size() < (std::size_t(9) << 20)) model += r.Make(1000, true);
  // Builds once with the gap at the end and once with it a third of the way in, where the text
  // lies in two parts.
  for (Pos gapAt : {Pos(model.size()), Pos(model.size()) / 3}) {
    GapBuffer buf;
    buf.Assign(model);
    buf.Replace(gapAt, 0, "");
    LineIndex index(&buf);
    const std::vector<Pos> starts = ModelStarts(model);
    ASSERT_EQ(index.LineCount(), Pos(starts.size()));
    // Only the starts are compared here; a check at each position would cover more than 9 million
    // of them.
    for (std::size_t i = 0; i < starts.size(); ++i) ASSERT_EQ(index.LineStart(Pos(i)), starts[i]);
  }
}

// Lines about as long as a block's span, where a block must end early, built and then edited
// across that length both ways.
TEST(LineIndexBuildTest, LinesAboutAsLongAsABlockSpans) {
  test_support::RandomText r(17);
  std::string model;
  // The lengths leave out the line end: the first line, 65534 bytes plus CR LF, takes exactly
  // 65536. The length 0 puts a line end straight after the random text before it.
  for (const Pos n : {65534, 65535, 65536, 65537, 0, 131072, 200000})
    model += std::string(std::size_t(n), 'a') + "\r\n" + r.Make(300, false, 1.0);
  GapBuffer buf;
  buf.Assign(model);
  LineIndex index(&buf);
  ASSERT_NO_FATAL_FAILURE(ExpectSame(index, model));
  for (int step = 0; step < 12; ++step) {
    // Into or out of one of the long lines, or a line end near them.
    const std::vector<Pos> starts = ModelStarts(model);
    const Pos start = starts[std::size_t(r.Int64(0, Pos(starts.size()) - 1))] + r.Int(0, 3);
    // Steps 0, 3, 6 and 9 insert a line end, which can split a long line; the others insert up to
    // three plain bytes. Removing up to two bytes is enough to take out a whole CR LF and join two
    // lines.
    const std::string text = step % 3 == 0 ? "\n" : std::string(std::size_t(r.Int(0, 3)), 'b');
    const Pos length = std::min<Pos>(Pos(model.size()) - start, r.Int(0, 2));
    const std::string removed = model.substr(std::size_t(start), std::size_t(length));
    buf.Replace(start, length, text);
    model.replace(std::size_t(start), std::size_t(length), text);
    index.Update(start, removed, Pos(text.size()));
    ASSERT_NO_FATAL_FAILURE(ExpectSame(index, model)) << "step " << step;
  }
}

// Tries each gap position, both ends included. In "ab\r\ncd" a gap at 3 separates CR from LF,
// which must still count as one line end; in "ab\r" the CR is the last byte and must count by
// itself.
TEST(LineIndexBuildTest, CrLfAcrossTheGap) {
  for (const char* text : {"ab\r\ncd", "ab\rcd", "ab\r", "\r\n", "a\n\n"}) {
    const std::string model = text;
    for (Pos gap = 0; gap <= Pos(model.size()); ++gap) {
      GapBuffer buf;
      buf.Assign(model);
      buf.Replace(gap, 0, "");
      LineIndex index(&buf);
      ExpectSame(index, model);
    }
  }
}

}  // namespace
}  // namespace nudax
