// Where a row of a wrapped line ends: the greedy rule of text/layout/WrapLayout.h for one row, on
// the general path (characters measured one by one) and on the quick paths for plain ASCII. The
// wrap of whole lines and the rewrap of a long line from its checkpoints both stand on it.
#pragma once

#include <cstdint>
#include <cstring>

#include "text/buffer/GapBuffer.h"
#include "text/buffer/TextTypes.h"
#include "text/layout/Cells.h"

namespace nudax {

// The end of the row that starts at `start` in a line whose bytes end at `lineEnd` (the next row's
// start, or lineEnd when the rest fits). `chars` (optional) receives the characters of the row, as
// the document's character moves count them, when the row does not end the line.
Pos WrapRowEnd(const ByteView& bytes, Pos start, Pos lineEnd, int width, Encoding encoding, Pos* chars = nullptr);

// The quick paths, inline for the wrap of a whole block of lines.

// Bytes on one side of the gap, read without the test for the gap's side.
struct Flat {
  const unsigned char* base;
  unsigned char operator[](Pos p) const { return base[p]; }
};

// `chars` (optional) receives the characters of the row, as the document's character moves count
// them: a line holds no CR or LF, so an ASCII byte before an ASCII byte is one.
template <typename Bytes>
inline Pos RowEndGeneral(const Bytes& v, Pos s, Pos le, int width, bool utf8, Pos* chars = nullptr) {
  int cell = 0;
  Pos brk = -1, brkChars = 0, count = 0;
  bool prevSpace = false;
  Pos p = s;
  while (p < le) {
    const unsigned char b = v[p];
    int w = 1;
    Pos q = p + 1;
    // A character of many bytes, or an ASCII one that a mark, a joiner or a selector after it
    // joins; two ASCII bytes in a row are two characters.
    if (utf8 && (b >= 0x80 || (q < le && v[q] >= 0x80))) q = ClusterEnd(v, p, le, &w);
    if (b == ' ' || b == '\t') {
      if (b == '\t') w = TabCells(cell);
      // Past the width spaces only hang; the count stops there, so a huge run cannot overflow it.
      if (cell <= width) cell += w;
      prevSpace = true;
      p = q;
      ++count;
      continue;
    }
    if (prevSpace) {
      brk = p;
      brkChars = count;
      prevSpace = false;
    }
    if (cell + w > width && cell > 0) {
      if (chars) *chars = brk > s ? brkChars : count;
      return brk > s ? brk : p;
    }
    cell += w;
    p = q;
    ++count;
  }
  if (chars) *chars = count;
  return le;
}

// The same over a whole block of lines: a TAB by memchr, a byte >= 0x80 by or-ing words.
inline bool PlainAsciiRange(const unsigned char* p, Pos n) {
  std::uint64_t any = 0;
  Pos i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    any |= w;
  }
  for (; i < n; ++i) any |= p[i];
  if (any & 0x8080808080808080ull) return false;
  return n == 0 || !std::memchr(p, '\t', std::size_t(n));
}

// How the n bytes at p read: kMixed when some byte is not ASCII or is a TAB, else kWords when
// some byte is a space and kNoSpace when none is.
enum class PlainKind { kMixed, kWords, kNoSpace };
inline PlainKind PlainAscii(const unsigned char* p, Pos n) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  // Whether some byte of w is b: xored with b it becomes zero, and the classic zero-byte test.
  auto hasByte = [](std::uint64_t w, std::uint64_t b) {
    const std::uint64_t t = w ^ (kOnes * b);
    return ((t - kOnes) & ~t & kHigh) != 0;
  };
  bool space = false;
  Pos i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    if ((w & kHigh) || hasByte(w, '\t')) return PlainKind::kMixed;
    space = space || hasByte(w, ' ');
  }
  for (; i < n; ++i) {
    if (p[i] >= 0x80 || p[i] == '\t') return PlainKind::kMixed;
    space = space || p[i] == ' ';
  }
  return space ? PlainKind::kWords : PlainKind::kNoSpace;
}

// The row end when the row's first width + 1 bytes are plain ASCII: each byte is one cell, so the
// character at start + width is the first that does not fit. Returns -1 when the rule needs the
// general path (a mark after a space, at the very edge).
template <typename Bytes>
inline Pos PlainRowEnd(const Bytes& v, Pos s, Pos le, int width) {
  const Pos over = s + width;
  if (v[over] == ' ') {
    // Spaces hang past the width; the next character starts the next row.
    Pos q = over;
    while (q < le && (v[q] == ' ' || v[q] == '\t')) ++q;
    if (q >= le) return le;
    return v[q] < 0x80 ? q : -1;
  }
  // Break after the last space before the character that does not fit, or at it.
  for (Pos j = over - 1; j >= s; --j)
    if (v[j] == ' ') return j + 1;
  return over;
}

// `noTab`: the line is known to hold no TAB; `plain`: nothing but ASCII without a TAB. `chars`
// as for RowEndGeneral, but only for a row that does not end the line: the plain paths end their
// rows among ASCII bytes, a byte a character.
inline Pos RowEndFlat(const Flat& f, Pos s, Pos le, int width, bool utf8, bool noTab = false, bool plain = false,
                      Pos* chars = nullptr) {
  const unsigned char* v = f.base;
  Pos unused;
  Pos& n = chars ? *chars : unused;
  if (plain) {
    const Pos end = le - s <= width ? le : PlainRowEnd(v, s, le, width);
    n = end - s;
    return end;
  }
  // Every byte is at most one cell unless it is a TAB: a rest no longer than the width fits.
  if (le - s <= width && (noTab || le == s || !std::memchr(v + s, '\t', std::size_t(le - s)))) return le;
  if (le - s > width) {
    const PlainKind kind = PlainAscii(v + s, width + 1);
    if (kind == PlainKind::kNoSpace) {
      n = width;
      return s + width;  // one word past the width: broken where it stops fitting
    }
    if (kind == PlainKind::kWords) {
      const Pos end = PlainRowEnd(v, s, le, width);
      if (end >= 0) {
        n = end - s;
        return end;
      }
    }
  }
  return RowEndGeneral(f, s, le, width, utf8, chars);
}

}  // namespace nudax
