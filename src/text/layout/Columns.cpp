// The column of a caret, counted on from what was counted before.
#include "text/layout/Columns.h"

namespace nudax {

Pos ColumnCounter::Column(const Document& doc, Pos pos, Pos known, Pos knownChars) {
  const Pos lineStart = doc.LineStart(doc.LineOfPos(pos));
  Pos from = lineStart, chars = 0;
  if (lineStart == lineStart_ && point_ <= pos) {
    from = point_;
    chars = chars_;
  }
  if (known > from && known <= pos) {
    from = known;
    chars = knownChars;
  }
  const Pos column = chars + doc.CharsBetween(from, pos);
  // The point kept is the boundary before pos, so that typing at pos leaves it true.
  lineStart_ = lineStart;
  stableTo_ = pos;
  if (pos > lineStart) {
    point_ = doc.PrevCharPos(pos);
    chars_ = column - 1;
    if (point_ < lineStart) {
      point_ = lineStart;
      chars_ = 0;
    }
  } else {
    point_ = lineStart;
    chars_ = 0;
  }
  return column;
}

void ColumnCounter::Changed(Pos start) {
  if (start < stableTo_) lineStart_ = -1;
}

}  // namespace nudax
