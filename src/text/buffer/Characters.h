// What one character is. A character of a UTF-8 text is an extended grapheme cluster of Unicode
// (UAX #29: a letter with its marks, a Hangul syllable of jamo, an emoji with its modifier, a ZWJ
// sequence, a flag), found with utf8proc; a character of a Latin-1 text is one byte. CR LF is one
// character in both. How many cells a character takes is the layout's (text/layout/Cells.h).
#pragma once

#include <cstdint>

#include "base/Utf8.h"
#include "text/buffer/TextTypes.h"

namespace nudax {

// Whether Unicode puts a character boundary between two code points; `state` carries what the
// rules need of the code points before (pairs of regional indicators, emoji ZWJ sequences) and
// is 0 at the start of a character.
bool GraphemeBreak(char32_t before, char32_t after, std::int32_t* state);

// Whether the boundary between two code points holds whatever comes before them: a point to
// segment from when going back.
bool CertainBreak(char32_t before, char32_t after);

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

// What ClusterEndWith tells of the character it steps over: Ascii for one or two ASCII bytes (CR
// LF), else First with its first code point and Next with each one after it.
struct IgnoreCodePoints {
  void Ascii(unsigned char, bool /*crlf*/) {}
  void First(char32_t) {}
  void Next(char32_t) {}
};

// The end of the character of a UTF-8 text that starts at p (a character boundary), not past
// `end`, its code points told to `sink` as they are read (kMaxClusterPoints of them at most).
template <typename Bytes, typename Sink>
inline std::int64_t ClusterEndWith(const Bytes& v, std::int64_t p, std::int64_t end, Sink& sink) {
  const unsigned char b = v[p];
  // Two ASCII bytes are two characters, unless they are CR LF: no lookup for plain text.
  if (b < 0x80 && (p + 1 >= end || v[p + 1] < 0x80)) {
    const bool crlf = b == '\r' && p + 1 < end && v[p + 1] == '\n';
    sink.Ascii(b, crlf);
    return p + (crlf ? 2 : 1);
  }
  int len;
  char32_t prev = DecodeAt(v, p, end, &len);
  sink.First(prev);
  int n = 1;
  std::int32_t state = 0;
  std::int64_t q = p + len;
  while (q < end && n < kMaxClusterPoints) {
    if (prev < 0x80 && v[q] < 0x80) break;  // as above; CR LF never gets here
    const char32_t next = DecodeAt(v, q, end, &len);
    if (GraphemeBreak(prev, next, &state)) break;
    sink.Next(next);
    ++n;
    q += len;
    prev = next;
  }
  return q;
}

template <typename Bytes>
inline std::int64_t ClusterEnd(const Bytes& v, std::int64_t p, std::int64_t end) {
  IgnoreCodePoints none;
  return ClusterEndWith(v, p, end, none);
}

}  // namespace nudax
