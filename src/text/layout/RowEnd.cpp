#include "text/layout/RowEnd.h"

namespace nudax {

Pos WrapRowEnd(const ByteView& v, Pos start, Pos lineEnd, int width, Encoding encoding, Pos* chars) {
  const bool utf8 = encoding == Encoding::Utf8;
  // Reading a few bytes past the row for a sequence or a mark stays inside the line, so one side
  // of the gap serves when the line lies on it.
  if (lineEnd <= v.loLen) return RowEndFlat(Flat{v.lo}, start, lineEnd, width, utf8, false, false, chars);
  if (start >= v.loLen) return RowEndFlat(Flat{v.hi}, start, lineEnd, width, utf8, false, false, chars);
  // A line across the gap: a row before it still reads its first width + 1 bytes in one piece.
  if (start + width + 1 <= v.loLen && lineEnd - start > width) {
    const PlainKind kind = PlainAscii(v.lo + start, width + 1);
    if (kind == PlainKind::kNoSpace) {
      if (chars) *chars = width;
      return start + width;
    }
    if (kind == PlainKind::kWords) {
      const Pos end = PlainRowEnd(v, start, lineEnd, width);
      if (end >= 0) {
        if (chars) *chars = end - start;
        return end;
      }
    }
  }
  return RowEndGeneral(v, start, lineEnd, width, utf8, chars);
}

}  // namespace nudax
