#include "text/layout/Columns.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "text/layout/Cells.h"

namespace nudax::text {

namespace {

// Where the run of ASCII bytes other than CR that starts at p ends, at most `to`. Between two
// such bytes there is always a character boundary; CR LF is the one ASCII pair that is one.
Pos AsciiRunEnd(const ByteView& v, Pos p, Pos to) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ull, kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kCr = 0x0D0D0D0D0D0D0D0Dull;
  while (p < to) {
    // The bytes up to the gap or to `to`, whichever comes first, lie in one piece of memory.
    const unsigned char* base = p < v.loLen ? v.lo : v.hi;
    const Pos pieceEnd = p < v.loLen ? std::min(to, v.loLen) : to;
    while (p + 8 <= pieceEnd) {
      std::uint64_t w;
      std::memcpy(&w, base + p, 8);
      const std::uint64_t cr = w ^ kCr;
      if ((w & kHigh) != 0 || ((cr - kOnes) & ~cr & kHigh) != 0) break;
      p += 8;
    }
    while (p < pieceEnd) {
      const unsigned char b = base[p];
      if (b >= 0x80 || b == '\r') return p;
      ++p;
    }
  }
  return to;
}

}  // namespace

Pos CountCharsAtMost(const TextRef& t, Pos from, Pos to, Pos maxSteps) {
  const bool utf8 = t.encoding == Encoding::Utf8;
  const Pos n = t.Length();
  Pos count = 0, steps = 0;
  Pos p = from;
  while (p < to) {
    const Pos run = AsciiRunEnd(t.bytes, p, to);
    if (run == to) return count + (to - p);
    // The run's last byte may start a character that takes the bytes after it (a mark).
    if (run - 1 > p) {
      count += run - 1 - p;
      p = run - 1;
    }
    if (++steps > maxSteps) return -1;
    // p is a boundary: the character's end without first looking back for its start.
    p = utf8 ? ClusterEnd(t.bytes, p, n) : NextCharPos(t, p);
    ++count;
  }
  return count;
}

Pos CountChars(const TextRef& t, Pos from, Pos to) {
  return CountCharsAtMost(t, from, to, std::numeric_limits<Pos>::max());
}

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

}  // namespace nudax::text
