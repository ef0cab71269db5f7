// The checkpoints of a line of many rows: where some of its rows start, every few rows, so that
// finding a row inside it costs a few rows of wrapping from the checkpoint before it, and an edit
// inside it rewraps from the checkpoint before the edit until the breaks meet the old ones.
#pragma once

#include <cstdint>
#include <vector>

#include "text/buffer/GapBuffer.h"
#include "text/buffer/TextTypes.h"

namespace nudax {

struct LineCheckpoints {
  Pos rows = 0;
  // Rows of the line, and where they start from the line's start; the first is row 0 at 0.
  std::vector<Pos> cpRow;
  std::vector<Pos> cpPos;
  // And the characters from the line's start to each, so that a column far into a long line of
  // letters of many bytes is counted from the checkpoint before it, not from the line's start.
  std::vector<Pos> cpChars;
  // For each stretch from a checkpoint to the next (or to the line's end): whether it is all
  // printable ASCII other than spaces. A wrap leaves it unknown, for the first edit that needs it
  // to find out: a load or a width change does not read the line twice.
  enum Stretch : std::uint8_t { kMixed, kPlain, kUnknown };
  std::vector<Stretch> plain;
};

// An edit inside a line: the bytes [at, at + removed) from its start became `inserted` bytes.
struct LineEdit {
  Pos at = 0, removed = 0, inserted = 0;
  Pos OldEnd() const { return at + removed; }
  Pos NewEnd() const { return at + inserted; }
  Pos Delta() const { return inserted - removed; }
};

// How lines wrap, and which lines keep checkpoints how far apart: a line keeps them when it is
// longer than `longLine` or has rows enough for two.
struct WrapRule {
  int width = 80;
  Encoding encoding = Encoding::Utf8;
  int checkpointRows = 16;    // a checkpoint at most every so many rows...
  Pos checkpointBytes = 256;  // ...and at least so many bytes apart
  Pos longLine = 4096;
};

// The checkpoints of the line [lineStart, lineEnd) of `text` after `edit`, from `old`, its
// checkpoints before it. What the old stretches turn out to be is written into `old` as it is
// learnt: it holds for the text before the edit too.
LineCheckpoints RewrapAfterEdit(LineCheckpoints& old, const ByteView& text, Pos lineStart, Pos lineEnd,
                                const LineEdit& edit, const WrapRule& rule);

// Whether every byte of [a, b) is printable ASCII other than a space: such a run wraps into rows
// of exactly the width, so an edit can cross it without reading it.
bool AllPlain(const ByteView& v, Pos a, Pos b);

}  // namespace nudax
