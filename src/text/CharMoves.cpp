// Caret moves over characters and words.
#include "text/CharMoves.h"

#include <algorithm>

#include "core/Utf8.h"
#include "text/Cells.h"

namespace nudax::text {
namespace {

// Computes caret positions as byte offsets from a view of the text and its encoding, keeping no
// state. A CR LF pair counts as one character, and so does a code point with the zero-width marks
// after it; in Latin-1 text only CR LF joins bytes. The word moves first snap their position with
// CharBoundaryAtOrBefore, then step with NextCharPos and PrevCharPos while the first code point of
// each character keeps the same class.
bool IsLineEndByte(unsigned char b) { return b == '\r' || b == '\n'; }


// A UTF-8 sequence has at most three continuation bytes, so the walk back stops there: in 61 E2 82
// AC, position 3 gives 1. The byte at pos is read, so pos must be below the length.
Pos CodePointStart(const TextRef& t, Pos pos) {
  if (t.encoding == Encoding::Latin1) return pos;
  Pos p = pos;
  while (p > 0 && pos - p < 3 && IsUtf8Continuation(t.bytes[p])) --p;
  return p;
}

// Lead bytes below 0xCC stand for code points under U+0300, where the combining marks begin, so
// they are answered without decoding.
bool IsZeroWidthAt(const TextRef& t, Pos pos) {
  if (t.encoding == Encoding::Latin1 || t.bytes[pos] < 0xCC) return false;
  int len;
  return CharCells(CodePointAt(t, pos, &len)) == 0;
}

// Back from a code point start over the zero-width marks to their base.
Pos ToBase(const TextRef& t, Pos p) {
  // A mark that opens a line has no base there and stays a character of its own instead of joining
  // the line break.
  while (p > 0 && IsZeroWidthAt(t, p) && !IsLineEndByte(t.bytes[p - 1]))
    p = CodePointStart(t, p - 1);
  return p;
}

CharClass ClassAt(const TextRef& t, Pos pos) {
  int len;
  return ClassOf(CodePointAt(t, pos, &len));
}

}  // namespace

CharClass ClassOf(char32_t cp) {
  if (cp == ' ' || cp == '\t' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A))
    return CharClass::Space;
  if (cp == '\r' || cp == '\n') return CharClass::LineEnd;
  if ((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ||
      cp == '_')
    return CharClass::Word;
  // Control characters other than TAB, CR and LF land here too.
  if (cp < 0x80) return CharClass::Punct;
  if (cp < 0x100) {
    // Latin-1: the letters, and the rest symbols and punctuation.
    if (cp == 0xAA || cp == 0xB5 || cp == 0xBA) return CharClass::Word;
    if (cp >= 0xC0 && cp != 0xD7 && cp != 0xF7) return CharClass::Word;
    return CharClass::Punct;
  }
  // General and CJK punctuation; every other non-ASCII character counts as a letter.
  if ((cp >= 0x2010 && cp <= 0x2027) || (cp >= 0x2030 && cp <= 0x205E) ||
      (cp >= 0x3001 && cp <= 0x3003) || (cp >= 0x3008 && cp <= 0x3011))
    return CharClass::Punct;
  return CharClass::Word;
}

char32_t CodePointAt(const TextRef& t, Pos pos, int* length) {
  const unsigned char b = t.bytes[pos];
  if (t.encoding == Encoding::Latin1 || b < 0x80) {
    *length = 1;
    return b;
  }
  // The bytes are copied one by one because the gap may lie inside the sequence; near the end of
  // the text fewer are copied, so nothing beyond it is read.
  unsigned char buf[4];
  int n = 0;
  for (; n < 4 && pos + n < t.Length(); ++n) buf[n] = t.bytes[pos + n];
  const int len = Utf8SequenceLength(buf, std::size_t(n));
  // A byte that starts no whole sequence counts as one character, so callers still move forward.
  if (len == 0) {
    *length = 1;
    return b;
  }
  *length = len;
  return DecodeUtf8(buf, len);
}

Pos NextCharPos(const TextRef& t, Pos pos) {
  const Pos n = t.Length();
  if (pos >= n) return n;
  if (pos < 0) return 0;
  const unsigned char b = t.bytes[pos];
  if (b == '\r' && pos + 1 < n && t.bytes[pos + 1] == '\n') return pos + 2;
  // Returning before the loop over marks keeps a mark at the start of the next line out of the
  // line break.
  if (IsLineEndByte(b)) return pos + 1;
  int len;
  CodePointAt(t, pos, &len);
  Pos p = pos + len;
  while (p < n && IsZeroWidthAt(t, p)) {
    CodePointAt(t, p, &len);
    p += len;
  }
  return p;
}

Pos PrevCharPos(const TextRef& t, Pos pos) {
  if (pos <= 0) return 0;
  if (pos > t.Length()) return t.Length();
  const Pos p = pos - 1;
  const unsigned char b = t.bytes[p];
  if (b == '\n' && p > 0 && t.bytes[p - 1] == '\r') return p - 1;
  if (IsLineEndByte(b)) return p;
  return ToBase(t, CodePointStart(t, p));
}

Pos CharBoundaryAtOrBefore(const TextRef& t, Pos pos) {
  if (pos <= 0) return 0;
  if (pos >= t.Length()) return t.Length();
  if (t.bytes[pos] == '\n' && t.bytes[pos - 1] == '\r') return pos - 1;
  return ToBase(t, CodePointStart(t, pos));
}

// From 0 in "foo, bar" the move stops at 3, before the comma, and from there at 5, past the comma
// and the space. From a space it only skips the spaces.
Pos NextWordPos(const TextRef& t, Pos pos) {
  const Pos n = t.Length();
  pos = CharBoundaryAtOrBefore(t, std::clamp<Pos>(pos, 0, n));
  if (pos >= n) return n;
  const CharClass c = ClassAt(t, pos);
  if (c == CharClass::LineEnd) {
    pos = NextCharPos(t, pos);
  } else if (c != CharClass::Space) {
    while (pos < n && ClassAt(t, pos) == c) pos = NextCharPos(t, pos);
  }
  while (pos < n && ClassAt(t, pos) == CharClass::Space) pos = NextCharPos(t, pos);
  return pos;
}

Pos PrevWordPos(const TextRef& t, Pos pos) {
  pos = CharBoundaryAtOrBefore(t, std::clamp<Pos>(pos, 0, t.Length()));
  // Tells a caret already at a line start from one that came there over leading spaces: in "a",
  // LF, two spaces, "b", the move from 4 stops at 2, and the next one goes to 1.
  const Pos from = pos;
  while (pos > 0 && ClassAt(t, PrevCharPos(t, pos)) == CharClass::Space) pos = PrevCharPos(t, pos);
  if (pos == 0) return 0;
  const CharClass c = ClassAt(t, PrevCharPos(t, pos));
  // At the start of a line the move goes to the end of the line before.
  if (c == CharClass::LineEnd) return pos == from ? PrevCharPos(t, pos) : pos;
  while (pos > 0 && ClassAt(t, PrevCharPos(t, pos)) == c) pos = PrevCharPos(t, pos);
  return pos;
}

void WordAt(const TextRef& t, Pos pos, Pos* start, Pos* end) {
  const Pos n = t.Length();
  pos = CharBoundaryAtOrBefore(t, std::clamp<Pos>(pos, 0, n));
  Pos at = pos;
  if (at >= n || ClassAt(t, at) == CharClass::LineEnd) {
    // After the end of a line: the word before it.
    if (at > 0 && ClassAt(t, PrevCharPos(t, at)) != CharClass::LineEnd) {
      at = PrevCharPos(t, at);
    } else {
      *start = *end = pos;
      return;
    }
  }
  // The class may also be Space or Punct, so a run of blanks or of symbols is taken as a word is.
  const CharClass c = ClassAt(t, at);
  Pos s = at;
  while (s > 0 && ClassAt(t, PrevCharPos(t, s)) == c) s = PrevCharPos(t, s);
  Pos e = at;
  while (e < n && ClassAt(t, e) == c) e = NextCharPos(t, e);
  *start = s;
  *end = e;
}

}  // namespace nudax::text
