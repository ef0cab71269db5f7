// Caret moves over characters and words.
#include "text/buffer/CharMoves.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/Utf8.h"
#include "text/buffer/Characters.h"

namespace nudax {
namespace {

Pos CodePointStart(const TextRef& t, Pos pos) {
  if (t.encoding == Encoding::Latin1) return pos;
  Pos p = pos;
  while (p > 0 && pos - p < 3 && IsUtf8Continuation(t.bytes[p])) --p;
  return p;
}

// The start of the character that holds the byte at pos (0 <= pos < length): back to a boundary
// that holds whatever precedes it, then forward over the characters from there, as the layout
// and the painter find them.
Pos ClusterStart(const TextRef& t, Pos pos) {
  const ByteView& v = t.bytes;
  const Pos n = t.Length();
  if (t.encoding == Encoding::Latin1) {
    return pos > 0 && v[pos] == '\n' && v[pos - 1] == '\r' ? pos - 1 : pos;
  }
  Pos from = CodePointStart(t, pos);
  while (from > 0) {
    const unsigned char a = v[from - 1], c = v[from];
    if (a < 0x80 && c < 0x80) {
      if (!(a == '\r' && c == '\n')) break;
      --from;
      continue;
    }
    const Pos before = CodePointStart(t, from - 1);
    int len;
    if (CertainBreak(DecodeAt(v, before, n, &len), DecodeAt(v, from, n, &len))) break;
    from = before;
  }
  while (true) {
    const Pos end = ClusterEnd(v, from, n);
    if (end > pos) return from;
    from = end;
  }
}

CharClass ClassAt(const TextRef& t, Pos pos) {
  // A byte of a Latin-1 text is a code point of its own.
  if (t.encoding == Encoding::Latin1) return ClassOf(t.bytes[pos]);
  int len;
  return ClassOf(DecodeAt(t.bytes, pos, t.Length(), &len));
}

}  // namespace

CharClass ClassOf(char32_t cp) {
  if (cp == ' ' || cp == '\t') return CharClass::Space;
  if (cp == '\r' || cp == '\n') return CharClass::LineEnd;
  if ((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == '_')
    return CharClass::Word;
  if (cp < 0x80) return CharClass::Punct;
  // Letters, marks, digits and connectors make words; spaces separate them; symbols (emoji
  // among them), punctuation and the rest make words of their own.
  switch (utf8proc_category(utf8proc_int32_t(cp))) {
    case UTF8PROC_CATEGORY_ZS:
      return CharClass::Space;
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
    case UTF8PROC_CATEGORY_PC:
      return CharClass::Word;
    default:
      return CharClass::Punct;
  }
}

Pos NextCharPos(const TextRef& t, Pos pos) {
  const Pos n = t.Length();
  if (pos >= n) return n;
  if (pos < 0) return 0;
  const Pos start = ClusterStart(t, pos);
  if (t.encoding == Encoding::Utf8) return ClusterEnd(t.bytes, start, n);
  const bool crlf = t.bytes[start] == '\r' && start + 1 < n && t.bytes[start + 1] == '\n';
  return start + (crlf ? 2 : 1);
}

Pos PrevCharPos(const TextRef& t, Pos pos) {
  if (pos <= 0) return 0;
  if (pos > t.Length()) return t.Length();
  return ClusterStart(t, pos - 1);
}

Pos CharBoundaryAtOrBefore(const TextRef& t, Pos pos) {
  if (pos <= 0) return 0;
  if (pos >= t.Length()) return t.Length();
  return ClusterStart(t, pos);
}

Pos NearestCharBoundary(const TextRef& t, Pos pos) {
  const Pos before = CharBoundaryAtOrBefore(t, pos);
  if (before == pos) return pos;
  const Pos after = NextCharPos(t, before);
  return pos - before <= after - pos ? before : after;
}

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
  const CharClass c = ClassAt(t, at);
  Pos s = at;
  while (s > 0 && ClassAt(t, PrevCharPos(t, s)) == c) s = PrevCharPos(t, s);
  Pos e = at;
  while (e < n && ClassAt(t, e) == c) e = NextCharPos(t, e);
  *start = s;
  *end = e;
}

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

}  // namespace nudax
