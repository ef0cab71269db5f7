#include "text/view/RowOrder.h"

#include "text/layout/Cells.h"

namespace nudax {
namespace {

// The code points of the bytes [from, to), which start and end at code point boundaries.
void Decode(const ByteView& v, Pos from, Pos to, std::vector<char32_t>* out) {
  for (Pos p = from; p < to;) {
    int len;
    out->push_back(DecodeAt(v, p, to, &len));
    p += len;
  }
}

// A code point boundary at or after p (not past `limit`).
Pos PointStart(const ByteView& v, Pos p, Pos limit) {
  while (p < limit && (v[p] & 0xC0) == 0x80) ++p;
  return p;
}

}  // namespace

bool RowAsksForOrder(const TextView& view, const Row& row) {
  if (view.doc().encoding() != Encoding::Utf8) return false;  // Latin-1 holds no such text
  const ByteView v = view.doc().Buffer().View();
  for (Pos p = row.start; p < row.end;) {
    const unsigned char b = v[p];
    // U+0590 is the first code point whose lead byte is D6 90.
    if (b < 0xD6) {
      ++p;
      continue;
    }
    int len;
    const char32_t cp = DecodeAt(v, p, row.end, &len);
    if (MayAskForOrder(cp) && AsksForOrder(cp)) return true;
    p += len;
  }
  return false;
}

bool LineIsRtl(const Document& doc, Pos line) {
  if (doc.encoding() != Encoding::Utf8) return false;
  const ByteView v = doc.Buffer().View();
  Pos start = doc.LineStart(line);
  const Pos end = std::min(doc.LineEnd(line), start + kDirectionScan);
  // Plain text answers at its first letter, without decoding; ASCII before it is neutral.
  for (; start < end && v[start] < 0x80; ++start) {
    const unsigned char b = v[start];
    if ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') return false;
  }
  // Then a piece at a time, growing: the first strong character is almost always near.
  std::vector<char32_t> points;
  Pos piece = 64;
  for (Pos from = start; from < end; piece = std::min<Pos>(piece * 4, 16384)) {
    const Pos to = PointStart(v, std::min(end, from + piece), end);
    points.clear();
    Decode(v, from, to, &points);
    // The levels' own rule P2 skips isolates; a piece with no strong character at all looks on.
    const BaseDirection dir = FirstStrong(points.data(), points.size());
    if (dir != BaseDirection::Auto) {
      std::vector<std::uint8_t> levels;
      return ParagraphLevels(points.data(), points.size(), BaseDirection::Auto, &levels);
    }
    from = to;
  }
  return false;
}

void OrderContext(const Document& doc, const Row& row, Pos* from, Pos* to) {
  const ByteView v = doc.Buffer().View();
  const Pos lineStart = doc.LineStart(row.line);
  const Pos lineEnd = doc.LineEnd(row.line);
  *from = lineStart;
  *to = lineEnd;
  if (lineEnd - lineStart > kWholeLine) {
    *from = PointStart(v, std::max(lineStart, row.start - kContext), row.start);
    *to = PointStart(v, std::min(lineEnd, row.end + kContext), lineEnd);
  }
}

void OrderRow(const TextView& view, const Row& row, bool rtl, RowOrder* out) {
  const Document& doc = view.doc();
  const ByteView v = doc.Buffer().View();
  out->rtl = rtl;
  out->chars.clear();
  view.ForEachCell(row, [&](const Cell& c) {
    out->chars.push_back(c);
    return true;
  });
  const std::size_t n = out->chars.size();
  Pos from, to;
  OrderContext(doc, row, &from, &to);
  // The line's code points around the row, with where each of the row's characters starts.
  std::vector<char32_t> points;
  Decode(v, from, row.start, &points);
  std::vector<std::size_t> firstOf(n);
  std::vector<char32_t> firsts(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A character is ordered as its first code point that the algorithm keeps (a joiner that
    // starts a character has no level of its own).
    const Cell& c = out->chars[i];
    int k = 0;
    while (k + 1 < c.count && RemovedByX9(c.points[k])) ++k;
    firstOf[i] = points.size() + std::size_t(k);
    firsts[i] = c.points[k];
    points.insert(points.end(), c.points, c.points + c.count);
  }
  Decode(v, row.end, to, &points);
  std::vector<std::uint8_t> levels;
  ParagraphLevels(points.data(), points.size(), rtl ? BaseDirection::Rtl : BaseDirection::Ltr, &levels);
  out->levels.resize(n);
  for (std::size_t i = 0; i < n; ++i) out->levels[i] = levels[firstOf[i]];
  LineOrder(firsts.data(), out->levels.data(), n, rtl, &out->visual);
  out->left.assign(n, 0);
  int cell = 0;
  for (int i : out->visual) {
    out->left[i] = cell;
    cell += out->chars[i].cells;
  }
  out->cells = cell;
}

}  // namespace nudax
