// Where the painter draws each character of a row: the cell grid for plain rows, the shaped
// rows' own extents for the others. One answer for the paint, the caret, the mouse and the
// accessibility interface.
#include <algorithm>

#include "text/qt/TextPainter.h"

namespace nudax {

qreal TextPainter::CaretX(const TextView& view, const Row& row, Pos pos) const {
  const ShapedRow* s = ShapeOf(view, row);
  if (!s) return view.CellOfPos(row, pos) * cellW_;
  const auto& chars = s->order.chars;
  const int n = static_cast<int>(chars.size());
  const int i = s->IndexOf(pos);
  if (i < n) return s->Rtl(i) ? s->x1[i] : s->x0[i];
  if (n == 0) return s->left;
  return s->Rtl(n - 1) ? s->x0[n - 1] : s->x1[n - 1];
}

bool TextPainter::CharExtent(const TextView& view, const Row& row, Pos pos, qreal* x0, qreal* x1) const {
  if (pos >= row.end) return false;
  if (const ShapedRow* s = ShapeOf(view, row)) {
    const int i = s->IndexOf(pos);
    if (i >= static_cast<int>(s->order.chars.size())) return false;
    *x0 = s->x0[i];
    *x1 = s->x1[i];
    return true;
  }
  bool found = false;
  view.ForEachCell(row, [&](const Cell& c) {
    if (pos >= c.pos && pos < c.pos + c.bytes) {
      *x0 = c.cell * cellW_;
      *x1 = (c.cell + c.cells) * cellW_;
      found = true;
      return false;
    }
    return true;
  });
  return found;
}

qreal TextPainter::LineEndX(const TextView& view, const Row& row) const {
  if (const ShapedRow* s = ShapeOf(view, row)) return s->order.rtl ? std::max<qreal>(0, s->left - cellW_) : s->right;
  return view.CellOfPos(row, row.end) * cellW_;
}

void TextPainter::RowEdges(const TextView& view, const Row& row, qreal* left, qreal* right) const {
  if (const ShapedRow* s = ShapeOf(view, row)) {
    *left = s->left;
    *right = s->right;
    return;
  }
  *left = 0;
  *right = view.CellOfPos(row, row.end) * cellW_;
}

void TextPainter::Spans(const TextView& view, const Row& row, Pos a, Pos b,
                        std::vector<std::pair<qreal, qreal>>* out) const {
  out->clear();
  if (b <= row.start || a >= row.end || b <= a) return;
  const ShapedRow* s = ShapeOf(view, row);
  if (!s) {
    const int x0 = a <= row.start ? 0 : view.CellOfPos(row, a);
    const int x1 = b >= row.end ? view.CellOfPos(row, row.end) : view.CellOfPos(row, b);
    if (x1 > x0) out->emplace_back(x0 * cellW_, x1 * cellW_);
    return;
  }
  for (int i : s->order.visual) {
    const Cell& c = s->order.chars[i];
    if (c.pos + c.bytes <= a || c.pos >= b) continue;
    if (!out->empty() && std::abs(out->back().second - s->x0[i]) < 0.5) {
      out->back().second = std::max(out->back().second, s->x1[i]);
    } else {
      out->emplace_back(s->x0[i], s->x1[i]);
    }
  }
}

Pos TextPainter::BoundaryAtX(const TextView& view, const Row& row, qreal x) const {
  const ShapedRow* s = ShapeOf(view, row);
  if (!s) {
    // The boundary before a character up to its middle, after it from there: a wide character or
    // a TAB as much as a narrow one.
    const qreal cell = x / cellW_;
    Pos pos = row.end;
    view.ForEachCell(row, [&](const Cell& c) {
      if (cell < c.cell + c.cells / 2.0) {
        pos = c.pos;
        return false;
      }
      return true;
    });
    return pos;
  }
  const auto& o = s->order;
  const int n = static_cast<int>(o.visual.size());
  if (n == 0) return row.start;
  // The character under x, the nearest at either end; its nearer edge is the boundary.
  int k = 0;
  while (k + 1 < n && x >= s->x1[o.visual[k]]) ++k;
  const int i = o.visual[k];
  const bool leftHalf = x < (s->x0[i] + s->x1[i]) / 2;
  const Cell& c = o.chars[i];
  return leftHalf != s->Rtl(i) ? c.pos : c.pos + c.bytes;
}

Pos TextPainter::CharAtX(const TextView& view, const Row& row, qreal x) const {
  if (const ShapedRow* s = ShapeOf(view, row)) {
    for (int i : s->order.visual)
      if (x >= s->x0[i] && x < s->x1[i]) return s->order.chars[i].pos;
    return -1;
  }
  const int cell = static_cast<int>(std::floor(x / cellW_));
  Pos found = -1;
  view.ForEachCell(row, [&](const Cell& c) {
    if (cell >= c.cell && cell < c.cell + c.cells) {
      found = c.pos;
      return false;
    }
    return true;
  });
  return found;
}

}  // namespace nudax
