// What one character is and how many cells of the fixed-pitch grid it takes. A character of a
// UTF-8 text is an extended grapheme cluster of Unicode (UAX #29: a letter with its marks, a
// Hangul syllable of jamo, an emoji with its modifier, a ZWJ sequence, a flag), found and measured
// with utf8proc; a character of a Latin-1 text is one byte. CR LF is one character in both.
#pragma once

#include <cstdint>

#include "base/Utf8.h"
#include "text/buffer/TextTypes.h"

namespace nudax::text {

constexpr int kTabCells = 8;

// A TAB at cell `cell` reaches the next multiple of kTabCells.
inline int TabCells(int cell) { return kTabCells - cell % kTabCells; }

// Whether Unicode puts a character boundary between two code points; `state` carries what the
// rules need of the code points before (pairs of regional indicators, emoji ZWJ sequences) and
// is 0 at the start of a character.
bool GraphemeBreak(char32_t before, char32_t after, std::int32_t* state);

// Whether the boundary between two code points holds whatever comes before them: a point to
// segment from when going back.
bool CertainBreak(char32_t before, char32_t after);

// The cells of one character (not a TAB), fed its code points in order: 2 when one of them is
// East Asian wide or fullwidth, the character has emoji presentation (an emoji base with VS16,
// a keycap, a ZWJ sequence of emoji, a pair of regional indicators) or it is a syllable of an
// Indic script (from Devanagari to Sinhala, whose glyphs are that wide), otherwise 1; a control
// character, NUL, a format character or a lone mark is 1 cell, drawn as a visible symbol.
class ClusterWidth {
 public:
  explicit ClusterWidth(char32_t first);
  void Add(char32_t next);
  int Cells() const { return cells_; }
  bool Emoji() const { return emoji_; }  // drawn with the colour emoji font

 private:
  char32_t prev_;
  int count_ = 1;
  int cells_ = 1;
  bool emoji_ = false;
  bool pictographic_ = false;  // the first code point is an emoji (Extended_Pictographic)
  bool keycapBase_ = false;    // the first code point is # * or a digit
  bool regional_ = false;      // the first code point is a regional indicator
  bool syllable_ = false;      // the first code point is a letter of an Indic script
};

// Whether a character of one code point has no ink of its own and is shown as a visible symbol:
// a control character, NUL, a zero-width format character or separator.
bool DrawnAsSymbol(char32_t cp);

// The code point at p and its length; a byte that starts no well-formed sequence is itself.
template <typename Bytes>
inline char32_t DecodeAt(const Bytes& v, std::int64_t p, std::int64_t end, int* len) {
  unsigned char buf[4] = {};
  int n = 0;
  for (; n < 4 && p + n < end; ++n) buf[n] = v[p + n];
  const int l = Utf8SequenceLength(buf, std::size_t(n));
  if (l == 0) {
    *len = 1;
    return buf[0];
  }
  *len = l;
  return DecodeUtf8(buf, l);
}

// The end of the character of a UTF-8 text that starts at p (a character boundary), not past
// `end`. `width` (optional) receives its cells; `points` (optional, room for kMaxClusterPoints)
// its code points, and `count` how many.
template <typename Bytes>
inline std::int64_t ClusterEnd(const Bytes& v, std::int64_t p, std::int64_t end, int* cells = nullptr,
                               bool* emoji = nullptr, char32_t* points = nullptr, int* count = nullptr) {
  const unsigned char b = v[p];
  // Two ASCII bytes are two characters, unless they are CR LF: no lookup for plain text.
  if (b < 0x80 && (p + 1 >= end || v[p + 1] < 0x80)) {
    const bool crlf = b == '\r' && p + 1 < end && v[p + 1] == '\n';
    if (cells) *cells = 1;
    if (emoji) *emoji = false;
    if (points) {
      points[0] = b;
      if (crlf) points[1] = '\n';
    }
    if (count) *count = crlf ? 2 : 1;
    return p + (crlf ? 2 : 1);
  }
  int len;
  char32_t prev = DecodeAt(v, p, end, &len);
  ClusterWidth w(prev);
  if (points) points[0] = prev;
  int n = 1;
  std::int32_t state = 0;
  std::int64_t q = p + len;
  while (q < end && n < kMaxClusterPoints) {
    if (prev < 0x80 && v[q] < 0x80) break;  // as above; CR LF never gets here
    const char32_t next = DecodeAt(v, q, end, &len);
    if (GraphemeBreak(prev, next, &state)) break;
    w.Add(next);
    if (points) points[n] = next;
    ++n;
    q += len;
    prev = next;
  }
  if (cells) *cells = w.Cells();
  if (emoji) *emoji = w.Emoji();
  if (count) *count = n;
  return q;
}

}  // namespace nudax::text
