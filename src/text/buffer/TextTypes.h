// The small types every part of the text control shares: positions, encodings, what an edit is,
// a wrapped row and a character as the grid shows it. Nothing here depends on another text/ header.
#pragma once

#include "base/Encoding.h"
#include "base/Pos.h"

namespace nudax {

// A character ends after so many code points even where Unicode would let it go on, as the
// stream-safe format of UAX #15 bounds a run of marks: what a row, a move or a paint reads past a
// position stays short, and a run of thousands of marks is not one character a row wide.
constexpr int kMaxClusterPoints = 32;

// What an edit is, for grouping undo steps: typing groups into one step per word or pause, every
// other edit is a step of its own.
enum class EditKind { Typing, Command };

// One visual row of the wrapped text: the bytes [start, end) of line `line`. A row's end holds no
// line-end bytes; the last row of a line is followed by the line's end (CR LF, LF, CR or nothing).
struct Row {
  Pos start = 0;
  Pos end = 0;
  Pos line = 0;
  bool lastOfLine = true;
};

// One character as the grid shows it: the bytes [pos, pos + bytes), `cells` cells wide from cell
// `cell` of its row (2 for a wide or emoji character, up to 8 for a TAB, else 1), and the code
// points to draw (for a Latin-1 text the byte's value; for a control byte or NUL the byte value,
// which the view draws as a visible symbol; an invalid byte never occurs in a UTF-8 text).
// `emoji`: the character has emoji presentation, drawn with the colour emoji font.
struct Cell {
  Pos pos = 0;
  int bytes = 1;
  int cell = 0;
  int cells = 1;
  char32_t codePoint = 0;  // the first of them
  int count = 1;
  bool emoji = false;
  char32_t points[kMaxClusterPoints] = {};
};

}  // namespace nudax
