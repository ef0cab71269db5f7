#include "text/qt/ShapedRows.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <functional>

#include "text/layout/Cells.h"

namespace nudax {
namespace {

constexpr std::size_t kKeptRows = 1024;  // a few screens of rows

// Characters the cell path draws in a shaped row too: a TAB, a control character's symbol and an
// emoji are the same in either direction.
bool DrawnInCells(const Cell& c) {
  return c.codePoint == '\t' || c.emoji || (c.count == 1 && DrawnAsSymbol(c.codePoint));
}

// In a row that is shaped, every character of the scripts from Hebrew on joins the shaped runs, so a
// word of an Indic script is shaped whole, its letters without marks with those that have them.
bool ShapedInRow(const Cell& c) { return MayAskForOrder(c.codePoint); }

}  // namespace

int ShapedRow::IndexOf(Pos pos) const {
  const auto& chars = order.chars;
  const auto it =
      std::partition_point(chars.begin(), chars.end(), [&](const Cell& c) { return c.pos + c.bytes <= pos; });
  return static_cast<int>(it - chars.begin());
}

void ShapedRows::SetFont(const QFont& font, qreal cellW) {
  font_ = font;
  font_.setUnderline(false);
  cellW_ = cellW;
  kept_.clear();
}

const ShapedRow* ShapedRows::Of(const TextView& view, const Row& row) {
  if (row.end <= row.start) return nullptr;
  const Document& doc = view.doc();
  // A row of a right-to-left line is ordered even when it holds only digits and punctuation.
  const bool rtl = LineIsRtl(doc, row.line);
  if (!rtl && !RowAsksForOrder(view, row)) return nullptr;
  // The key: the direction, the width (a right-to-left row is aligned to it), the row's place in
  // the bytes its order comes from, and those bytes; a row an edit only moved is found again.
  Pos from, to;
  OrderContext(doc, row, &from, &to);
  std::string key(reinterpret_cast<const char*>(&row.start), 0);
  key += rtl ? 'r' : 'l';
  for (const long long n : {static_cast<long long>(view.Width()), static_cast<long long>(row.start - from),
                            static_cast<long long>(row.end - from)})
    key.append(reinterpret_cast<const char*>(&n), sizeof n);
  key += doc.Substr(from, to - from);
  const std::size_t hash = std::hash<std::string>()(key);
  auto it = kept_.find(hash);
  if (it != kept_.end() && it->second.context == key) {
    ShapedRow* s = it->second.row.get();
    // The same row elsewhere in the text: its characters' positions move with it.
    const Pos delta = row.start - s->order.chars.front().pos;
    if (delta != 0)
      for (Cell& c : s->order.chars) c.pos += delta;
    return s;
  }
  if (kept_.size() >= kKeptRows) kept_.clear();
  Kept k{std::move(key), Shape(view, row, rtl)};
  return kept_.insert_or_assign(hash, std::move(k)).first->second.row.get();
}

std::unique_ptr<ShapedRow> ShapedRows::Shape(const TextView& view, const Row& row, bool rtl) const {
  auto s = std::make_unique<ShapedRow>();
  OrderRow(view, row, rtl, &s->order);
  const RowOrder& o = s->order;
  const int n = static_cast<int>(o.chars.size());
  // A right-to-left line is aligned to the right edge.
  s->offset = rtl ? std::max(0, view.Width() - o.cells) : 0;
  s->left = s->offset * cellW_;
  s->right = (s->offset + o.cells) * cellW_;
  s->x0.resize(n);
  s->x1.resize(n);
  s->boxed.assign(n, false);
  std::vector<bool> shaped(n);
  for (int i = 0; i < n; ++i) {
    const Cell& c = o.chars[i];
    shaped[i] = !DrawnInCells(c) && (s->Rtl(i) || ShapedInRow(c));
    s->x0[i] = (s->offset + o.left[i]) * cellW_;
    s->x1[i] = s->x0[i] + c.cells * cellW_;
  }
  // Pieces: runs of one level shaped as one, the stored characters of each run adjacent.
  for (int k = 0; k < n;) {
    ShapedRow::Piece piece;
    piece.first = k;
    const int i = o.visual[k];
    int e = k + 1;
    if (shaped[i]) {
      const int step = s->Rtl(i) ? -1 : 1;
      while (e < n && shaped[o.visual[e]] && o.levels[o.visual[e]] == o.levels[i] &&
             o.visual[e] == o.visual[e - 1] + step)
        ++e;
    } else {
      while (e < n && !shaped[o.visual[e]]) ++e;
    }
    piece.last = e;
    if (shaped[i]) ShapePiece(s.get(), &piece);
    s->pieces.push_back(std::move(piece));
    k = e;
  }
  return s;
}

void ShapedRows::ShapePiece(ShapedRow* s, ShapedRow::Piece* piece) const {
  const RowOrder& o = s->order;
  const int a = o.visual[piece->first], b = o.visual[piece->last - 1];
  const bool rtl = s->Rtl(a);
  const int lo = std::min(a, b), hi = std::max(a, b);
  piece->lo = lo;
  // The run in its stored order under an override of its direction, so that Qt's own ordering
  // keeps to the level found for it; HarfBuzz mirrors the brackets of a right-to-left run (L4).
  QString text(QChar(rtl ? 0x202E : 0x202D));
  for (int i = lo; i <= hi; ++i) {
    piece->start.push_back(static_cast<int>(text.size()));
    const Cell& c = o.chars[i];
    text += QString::fromUcs4(c.points, c.count);
  }
  const int textEnd = static_cast<int>(text.size());
  auto layout = std::make_unique<QTextLayout>(text, font_);
  QTextOption option;
  option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  if (line.isValid()) line.setLineWidth(1e6);
  layout->endLayout();
  if (!line.isValid()) return;  // drawn into the cells
  const qreal natural = line.naturalTextWidth();
  const qreal spanLeft = s->x0[rtl ? hi : lo];
  const qreal spanRight = s->x1[rtl ? lo : hi];
  const qreal span = spanRight - spanLeft;
  // In the run's cells: squeezed when the font's glyphs are wider, set from the run's start side
  // when narrower, so the columns after it stay where they are.
  piece->scale = natural > span + 0.5 ? span / natural : 1;
  piece->origin = rtl ? spanRight - natural * piece->scale : spanLeft;
  piece->ascent = line.ascent();
  bool missing = false;
  for (const QGlyphRun& run : layout->glyphRuns()) missing = missing || run.glyphIndexes().contains(0);
  for (int i = lo; i <= hi; ++i) {
    const int from = piece->start[i - lo];
    const int to = i < hi ? piece->start[i - lo + 1] : textEnd;
    qreal p = line.cursorToX(from), q = line.cursorToX(to);
    if (p > q) std::swap(p, q);
    s->x0[i] = piece->origin + p * piece->scale;
    s->x1[i] = piece->origin + q * piece->scale;
    if (missing) {
      for (const QGlyphRun& run : layout->glyphRuns(from, to - from))
        if (run.glyphIndexes().contains(0)) s->boxed[i] = true;
    }
  }
  // The run's spare room goes to its end characters, so that a selection of the run is one span
  // and a click beside the glyphs finds the nearest character.
  s->x0[rtl ? hi : lo] = std::min(s->x0[rtl ? hi : lo], spanLeft);
  s->x1[rtl ? lo : hi] = std::max(s->x1[rtl ? lo : hi], spanRight);
  piece->layout = std::move(layout);
}

void ShapedRows::Draw(QPainter& p, const ShapedRow& s, const ShapedRow::Piece& piece, qreal top, qreal ascent,
                      qreal lineH, const std::function<QColor(int)>& pen) {
  const int count = static_cast<int>(piece.start.size());
  const int textEnd = static_cast<int>(piece.layout->text().size());
  auto end = [&](int j) { return j + 1 < count ? piece.start[j + 1] : textEnd; };
  for (int j = 0; j < count;) {
    const int i = piece.lo + j;
    const QColor colour = pen(i);
    if (s.boxed[i]) {
      p.setPen(colour);
      p.drawRect(QRectF(s.x0[i] + 1.5, top + 2.5, std::max<qreal>(1, s.x1[i] - s.x0[i] - 3), lineH - 5));
      ++j;
      continue;
    }
    // The characters of one colour at once: the glyphs keep the shapes of the whole run.
    int e = j + 1;
    while (e < count && !s.boxed[piece.lo + e] && pen(piece.lo + e) == colour) ++e;
    p.save();
    p.translate(piece.origin, top + ascent - piece.ascent);
    p.scale(piece.scale, 1);
    p.setPen(colour);
    for (const QGlyphRun& run : piece.layout->glyphRuns(piece.start[j], end(e - 1) - piece.start[j]))
      p.drawGlyphRun(QPointF(0, 0), run);
    p.restore();
    j = e;
  }
}

}  // namespace nudax
