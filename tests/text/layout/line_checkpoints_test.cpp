// A long line's checkpoints after edits inside it, against a full wrap of the line: the row count,
// every checkpoint on the start of its row with the characters before it, every stretch called
// plain plain in the new text, and every old stretch learnt plain plain in the old one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/RandomText.h"
#include "text/buffer/CharMoves.h"
#include "text/layout/LineCheckpoints.h"
#include "text/layout/RowEnd.h"
#include "text/layout/WrapLayout.h"

namespace nudax {
namespace {

std::vector<Pos> RowStarts(const GapBuffer& line, const WrapRule& rule) {
  const ByteView v = line.View();
  std::vector<Pos> starts{0};
  for (Pos s = 0; (s = WrapRowEnd(v, s, line.Length(), rule.width, rule.encoding)) < line.Length();)
    starts.push_back(s);
  return starts;
}

// The characters in [from, to), stepped one at a time as the caret moves.
Pos CharsBetween(const GapBuffer& line, Encoding encoding, Pos from, Pos to) {
  const TextRef t{line.View(), encoding};
  Pos n = 0;
  for (Pos p = from; p < to; p = NextCharPos(t, p)) ++n;
  return n;
}

// Checkpoints as a wrap of the whole line keeps them, nothing yet known of its stretches.
LineCheckpoints Wrapped(const GapBuffer& line, const WrapRule& rule) {
  const std::vector<Pos> starts = RowStarts(line, rule);
  LineCheckpoints c;
  c.rows = Pos(starts.size());
  c.cpRow = {0};
  c.cpPos = {0};
  c.cpChars = {0};
  for (std::size_t r = 1; r < starts.size(); ++r)
    if (Pos(r) - c.cpRow.back() >= rule.checkpointRows && starts[r] - c.cpPos.back() >= rule.checkpointBytes) {
      c.cpRow.push_back(Pos(r));
      c.cpPos.push_back(starts[r]);
      c.cpChars.push_back(c.cpChars.back() + CharsBetween(line, rule.encoding, c.cpPos[c.cpPos.size() - 2], starts[r]));
    }
  c.plain.assign(c.cpPos.size(), LineCheckpoints::kUnknown);
  return c;
}

void ExpectPlainStretches(const LineCheckpoints& c, const GapBuffer& line) {
  for (std::size_t k = 0; k < c.cpPos.size(); ++k) {
    if (c.plain[k] != LineCheckpoints::kPlain) continue;
    const Pos end = k + 1 < c.cpPos.size() ? c.cpPos[k + 1] : line.Length();
    ASSERT_TRUE(AllPlain(line.View(), c.cpPos[k], end)) << "stretch " << k;
  }
}

void ExpectValid(const LineCheckpoints& c, const GapBuffer& line, const WrapRule& rule) {
  const std::vector<Pos> starts = RowStarts(line, rule);
  ASSERT_EQ(c.rows, Pos(starts.size()));
  ASSERT_EQ(c.cpPos.size(), c.cpRow.size());
  ASSERT_EQ(c.plain.size(), c.cpRow.size());
  ASSERT_EQ(c.cpChars.size(), c.cpRow.size());
  ASSERT_EQ(c.cpRow[0], 0);
  ASSERT_EQ(c.cpPos[0], 0);
  for (std::size_t k = 0; k < c.cpRow.size(); ++k) {
    if (k > 0) {
      ASSERT_GT(c.cpRow[k], c.cpRow[k - 1]) << "checkpoint " << k;
    }
    ASSERT_LT(c.cpRow[k], c.rows) << "checkpoint " << k;
    ASSERT_EQ(c.cpPos[k], starts[std::size_t(c.cpRow[k])]) << "checkpoint " << k;
    if (k > 0) {
      ASSERT_EQ(c.cpChars[k] - c.cpChars[k - 1], CharsBetween(line, rule.encoding, c.cpPos[k - 1], c.cpPos[k]))
          << "checkpoint " << k;
    } else {
      ASSERT_EQ(c.cpChars[0], 0);
    }
  }
  ASSERT_NO_FATAL_FAILURE(ExpectPlainStretches(c, line));
}

enum class Kind { kOneLetter, kPlainRuns, kWords, kMixed };

struct Case {
  const char* name;
  Kind kind;
  WrapRule rule;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// One letter (a line that is one plain stretch), runs of letters without spaces (which an edit
// crosses without reading), words, and the characters of every width with marks and emoji.
std::string Piece(test_support::RandomText& r, Kind kind) {
  if (kind == Kind::kOneLetter) return std::string(std::size_t(r.Int(1, 50)), 'a');
  const int pick = r.Int(0, 9);
  if (kind == Kind::kPlainRuns || (kind == Kind::kMixed && pick < 4))
    return pick == 0 ? " " : std::string(std::size_t(r.Int(1, 300)), char('a' + r.Int(0, 25)));
  return r.Make(r.Int(1, 6), false, 0.0);
}

class LineCheckpointsTest : public ::testing::TestWithParam<Case> {};

TEST_P(LineCheckpointsTest, AgreeWithAFullWrapAfterEveryEdit) {
  const Case c = GetParam();
  test_support::RandomText r(29);
  std::string text;
  while (text.size() < 20000) text += Piece(r, c.kind);
  GapBuffer line;
  line.Assign(text);
  LineCheckpoints checkpoints = Wrapped(line, c.rule);
  for (int step = 0; step < 200; ++step) {
    const Pos length = line.Length();
    // Now and then a cut to the line's end (of all of it, all but one byte, the last byte...);
    // else a small edit.
    const bool cut = step % 10 == 9;
    const Pos cutFrom[] = {0, 1, length / 2, length - 1, r.Int64(0, length)};
    LineEdit edit;
    edit.at = std::max<Pos>(0, cut ? cutFrom[r.Int(0, 4)] : r.Int64(0, length));
    edit.removed = cut ? length - edit.at : std::min<Pos>(length - edit.at, r.Int(0, 8));
    const std::string inserted = cut ? "" : step % 3 ? Piece(r, c.kind) : "x";
    edit.inserted = Pos(inserted.size());
    GapBuffer before;
    before.Assign(line.Substr(0, length));
    line.Replace(edit.at, edit.removed, inserted);
    LineCheckpoints old = checkpoints;
    checkpoints = RewrapAfterEdit(old, line.View(), 0, line.Length(), edit, c.rule);
    ASSERT_NO_FATAL_FAILURE(ExpectPlainStretches(old, before)) << "step " << step;
    ASSERT_NO_FATAL_FAILURE(ExpectValid(checkpoints, line, c.rule)) << "step " << step;
    if (line.Length() < 2000) {
      line.Replace(line.Length(), 0, text.substr(0, 20000));
      checkpoints = Wrapped(line, c.rule);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineCheckpointsTest,
                         ::testing::Values(Case{"OneLetter", Kind::kOneLetter, {10, Encoding::Utf8, 2, 20}},
                                           Case{"PlainRuns", Kind::kPlainRuns, {40, Encoding::Utf8, 4, 32}},
                                           Case{"PlainRunsNarrow", Kind::kPlainRuns, {1, Encoding::Utf8, 3, 8}},
                                           Case{"Words", Kind::kWords, {23, Encoding::Utf8, 5, 64}},
                                           Case{"Mixed", Kind::kMixed, {17, Encoding::Utf8, 4, 16}},
                                           Case{"MixedLatin1", Kind::kMixed, {31, Encoding::Latin1, 6, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nudax
