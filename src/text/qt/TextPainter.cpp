#include "text/qt/TextPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "text/layout/Cells.h"
#include "text/qt/ControlPictures.h"
#include "text/view/RowOrder.h"

namespace nudax {

namespace {

bool IsMark(char32_t cp) {
  const QChar::Category k = QChar::category(static_cast<char32_t>(cp));
  return k == QChar::Mark_NonSpacing || k == QChar::Mark_Enclosing;
}

QString FromUcs4(char32_t cp) {
  const char32_t one[1] = {cp};
  return QString::fromUcs4(one, 1);
}

}  // namespace

// ---- the font

void TextPainter::SetFont(const QFont& font, const QPaintDevice* device) {
  font_ = font;
  device_ = device;
  QFont f = font_;
  f.setUnderline(false);
  const QFontMetricsF fm(f, const_cast<QPaintDevice*>(device));
  cellW_ = std::max<qreal>(1, fm.horizontalAdvance(QLatin1Char('M')));
  lineH_ = std::max(1, static_cast<int>(std::ceil(fm.height())));
  ascent_ = static_cast<int>(std::round(fm.ascent()));
  // Runs of characters are drawn in one call when every glyph is a cell wide; a font that is not
  // quite fixed-pitch is drawn character by character, so the grid holds either way.
  fixedPitch_ = true;
  for (char16_t ch = 0x21; ch < 0x7F && fixedPitch_; ++ch)
    if (std::abs(fm.horizontalAdvance(QChar(ch)) - cellW_) > 0.01) fixedPitch_ = false;
  raw_ = QRawFont::fromFont(font_);
  // Emoji in the colour font where there is one, at the text's size; it has no bold.
  emojiFont_ = font_;
  // The platform's own colour font for emoji.
#ifdef _WIN32
  emojiFont_.setFamilies({QStringLiteral("Segoe UI Emoji"), QStringLiteral("Segoe UI Symbol")});
#else
  emojiFont_.setFamilies({QStringLiteral("Noto Color Emoji"), QStringLiteral("emoji")});
#endif
  emojiFont_.setBold(false);
  emojiFont_.setUnderline(false);
  shaped_[0].clear();
  shaped_[1].clear();
  shapes_.SetFont(font_, cellW_);
  fontHas_.clear();
  markCentre_.clear();
  glyphOf_.clear();
  asciiHas_.fill(0);
  asciiGlyph_.fill(0);
  // The primary font's glyphs go straight onto the grid when the raw font is the one a painter
  // would draw with (same size, so its 'M' as wide as a cell); otherwise runs are drawn as text.
  gridGlyphs_ = false;
  if (fixedPitch_ && raw_.isValid()) {
    const quint32 m = GlyphOf(U'M');
    const QList<QPointF> advance = m ? raw_.advancesForGlyphIndexes(QList<quint32>{m}) : QList<QPointF>();
    gridGlyphs_ = advance.size() == 1 && std::abs(advance.front().x() - cellW_) < 0.01;
  }
  blitter_.SetFont(raw_, cellW_, lineH_);
}

// The primary font's glyph of a character, 0 where it has none; looked up once per character.
quint32 TextPainter::LookUpGlyphOf(char32_t cp) const {
  auto it = glyphOf_.find(cp);
  if (it != glyphOf_.end()) return it->second;
  quint32 glyph = 0;
  if (raw_.isValid()) {
    const QList<quint32> glyphs = raw_.glyphIndexesForString(FromUcs4(cp));
    if (glyphs.size() == 1) glyph = glyphs.front();
  }
  glyphOf_.emplace(cp, glyph);
  if (cp < kAscii && glyph < UINT32_MAX) asciiGlyph_[cp] = glyph + 1;
  return glyph;
}

// Whether the primary font draws a character itself; a character it lacks is drawn one by one
// by a fallback font inside its cells, or as a box when no font has it.
bool TextPainter::LookUpFontHas(char32_t cp) const {
  auto it = fontHas_.find(cp);
  if (it != fontHas_.end()) return it->second;
  const bool has = raw_.isValid() && raw_.supportsCharacter(static_cast<uint>(cp));
  fontHas_.emplace(cp, has);
  if (cp < kAscii) asciiHas_[cp] = has ? 2 : 1;
  return has;
}

// A character of several code points shaped as one string (with the colour emoji font first for
// an emoji), so a ZWJ sequence or a flag becomes the one glyph the font has for it; kept, since
// the rows in view show the same few again and again.
const TextPainter::ShapedText& TextPainter::Shaped(const QString& text, bool emoji) const {
  auto& cache = shaped_[emoji ? 1 : 0];
  auto it = cache.find(text);
  if (it != cache.end()) return it->second;
  if (cache.size() >= 4096) cache.clear();
  QTextLayout layout(text, emoji ? emojiFont_ : font_);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  ShapedText shaped;
  shaped.runs = layout.glyphRuns();
  // A character no font has is a box, not the fonts' stand-ins for missing glyphs.
  if (std::any_of(shaped.runs.begin(), shaped.runs.end(),
                  [](const QGlyphRun& run) { return run.glyphIndexes().contains(0); }))
    shaped.runs.clear();
  shaped.width = line.isValid() ? line.naturalTextWidth() : 0;
  shaped.ascent = line.isValid() ? line.ascent() : 0;
  return cache.emplace(text, std::move(shaped)).first->second;
}

// Where a combining mark's ink lies from its origin, in whichever font draws it: the font
// metrics give no ink for a mark on its own, the glyph of the font that shapes it does.
qreal TextPainter::MarkInkCentre(char32_t mark) const {
  auto it = markCentre_.find(mark);
  if (it != markCentre_.end()) return it->second;
  QTextLayout layout(FromUcs4(mark), font_);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  qreal centre = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (run.glyphIndexes().isEmpty()) continue;
    const QRectF ink = run.rawFont().boundingRect(run.glyphIndexes().front());
    centre = run.positions().front().x() + ink.center().x();
    break;
  }
  markCentre_.emplace(mark, centre);
  return centre;
}

// ---- painting

// The colours of markup and links, from the palette so that a dark theme works: markup in
// shades between the text's ink and its background, tinted from the link colour's hue, so the
// words stand out; links in the palette's own link colours, a dead one in a red of its own.
namespace {

constexpr int kStyles = 10;  // the inks of TextInk, then the kinds of LinkKind
int StyleOf(TextInk ink) { return static_cast<int>(ink); }
int StyleOf(LinkKind kind) { return 6 + static_cast<int>(kind); }

QColor Mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

bool IsDark(const QPalette& pal) { return pal.color(QPalette::Base).lightness() < 128; }

// A colour of the link's hue turned by `turn` degrees, with the text's lightness toward the
// background by `toBase`: muted, and readable on either background.
QColor Tint(const QPalette& pal, int turn, qreal toBase) {
  const QColor link = pal.color(QPalette::Link);
  const int hue = ((link.hslHue() < 0 ? 220 : link.hslHue()) + turn) % 360;
  const QColor text = pal.color(QPalette::Text);
  const QColor tinted = QColor::fromHsl(hue, 150, IsDark(pal) ? 170 : 80);
  return Mix(Mix(text, tinted, 0.75), pal.color(QPalette::Base), toBase);
}

void StyleColours(const QPalette& pal, const QColor& ink, QColor out[kStyles]) {
  const QColor base = pal.color(QPalette::Base);
  out[StyleOf(TextInk::Plain)] = ink;
  out[StyleOf(TextInk::Tag)] = Tint(pal, 0, 0.25);
  out[StyleOf(TextInk::AttributeName)] = Tint(pal, 150, 0.2);
  out[StyleOf(TextInk::AttributeValue)] = Tint(pal, 240, 0.2);
  out[StyleOf(TextInk::Comment)] = Mix(ink, base, 0.5);
  out[StyleOf(TextInk::Entity)] = Tint(pal, 90, 0.15);
  for (LinkKind m : {LinkKind::File, LinkKind::Visited, LinkKind::Dead, LinkKind::Web})
    out[StyleOf(m)] = TextPainter::LinkColour(m, pal);
}

}  // namespace

QColor TextPainter::LinkColour(LinkKind kind, const QPalette& pal) {
  switch (kind) {
    case LinkKind::File:
      return pal.color(QPalette::Link);
    case LinkKind::Visited:
      return pal.color(QPalette::LinkVisited);
    case LinkKind::Dead:
      return IsDark(pal) ? QColor(0xff, 0x7b, 0x72) : QColor(0xc0, 0x1c, 0x28);
    case LinkKind::Web:
      return Mix(Mix(pal.color(QPalette::Link), pal.color(QPalette::Text), 0.5), pal.color(QPalette::Base), 0.35);
  }
  return pal.color(QPalette::Link);
}

struct TextPainter::Ink {
  QColor ink, inkSelected, highlight, muted;
  QFontMetricsF fm;
  const TextStyles* styles = nullptr;                       // nullptr: drawn plain
  const std::vector<std::pair<Pos, Pos>>* marks = nullptr;  // the matches of a search around the rows in view
  QColor colours[kStyles];
};

void TextPainter::PaintRows(QPainter& p, const QRegion& region, const QRect& area, const TextView& view,
                            const Frame& f) {
  if (region.contains(caretDrawn_)) caretDrawn_ = QRect();  // painted over; set again below if drawn
  const QPalette& pal = *f.palette;
  p.fillRect(area, pal.color(QPalette::Base));
  p.setFont(font_);
  blitter_.Begin(p, region);
  Ink k{pal.color(QPalette::Text),
        pal.color(QPalette::HighlightedText),
        pal.color(QPalette::Highlight),
        {},
        QFontMetricsF(font_, const_cast<QPaintDevice*>(device_))};
  k.muted = k.ink;
  k.muted.setAlphaF(0.45f);
  if (f.decorations && f.decorations->Styled()) {
    k.styles = &f.decorations->StylesInView(view);
    StyleColours(pal, k.ink, k.colours);
  }
  if (f.decorations && f.decorations->HasMatchMarks()) k.marks = &f.decorations->MarksInView(view);
  const Pos rows = view.RowCount();
  const int first = std::max(0, area.top() / lineH_);
  const int last = area.bottom() / lineH_;
  for (int i = first; i <= last; ++i) {
    if (view.TopRow() + i >= rows) break;
    PaintRow(p, region, i, k, view, f);
  }
  PaintCaret(p, region, k, view, f);
}

void TextPainter::PaintRow(QPainter& p, const QRegion& region, int i, const Ink& k, const TextView& view,
                           const Frame& f) {
  const Document& doc = view.doc();
  const Pos r = view.TopRow() + i;
  const Pos selA = view.SelStart(), selB = view.SelEnd();
  const Pos length = doc.Length();
  const QColor& ink = k.ink;
  const QColor& inkSelected = k.inkSelected;
  const QColor& highlight = k.highlight;
  const QColor& muted = k.muted;
  const QFontMetricsF& fm = k.fm;
  const Row row = view.RowAt(r);
  const qreal top = static_cast<qreal>(i) * lineH_;
  // The cells of the row that the exposed region touches, one more each side for ink that
  // overhangs its cell: a caret's blink or a typed key draws a few characters, not the row.
  int left = INT_MAX, right = INT_MIN;
  for (const QRect& r : region) {
    if (r.bottom() < i * lineH_ || r.top() >= (i + 1) * lineH_) continue;
    left = std::min(left, r.left());
    right = std::max(right, r.right());
  }
  if (left > right) return;
  // A row of right-to-left or shaped text is drawn whole: its characters are not in stored order.
  const ShapedRow* shaped = ShapeOf(view, row);
  const int firstCell = shaped ? 0 : std::max(0, static_cast<int>(std::floor(left / cellW_)) - 1);
  const int lastCell = shaped ? INT_MAX / 2 : static_cast<int>(std::ceil((right + 1) / cellW_)) + 1;
  const qreal baseline = top + ascent_;
  // The cell after the row's last character, walked for only where a selection or the underline asks.
  int endCellKnown = -1;
  auto endCell = [&] {
    if (endCellKnown < 0) endCellKnown = shaped ? 0 : view.CellOfPos(row, row.end);
    return endCellKnown;
  };

  if (k.marks) PaintMarks(p, row, top, view, *f.palette, *k.marks);
  // The selection's background, with one cell for a selected line end.
  if (selB > selA && selA <= row.end && selB > row.start) {
    if (shaped) {
      // Exactly the selected characters, wherever the order puts them.
      std::vector<std::pair<qreal, qreal>> spans;
      Spans(view, row, selA, selB, &spans);
      for (const auto& [x0, x1] : spans) p.fillRect(QRectF(x0, top, x1 - x0, lineH_), highlight);
      if (row.lastOfLine && selB > row.end && row.end < length)
        p.fillRect(QRectF(LineEndX(view, row), top, cellW_, lineH_), highlight);
    } else {
      const int a = selA <= row.start ? 0 : view.CellOfPos(row, selA);
      int b = selB >= row.end ? endCell() : view.CellOfPos(row, selB);
      if (row.lastOfLine && selB > row.end && row.end < length) b = endCell() + 1;
      if (b > a) p.fillRect(QRectF(a * cellW_, top, (b - a) * cellW_, lineH_), highlight);
    }
  }

  // Runs of ordinary characters are drawn in one call, as glyphs of the primary font placed on
  // the grid (no shaping: each is a cell wide); the others one by one in their cells.
  QString run;  // the run as text, where the font's glyphs cannot be placed
  runGlyphs_.clear();
  runPositions_.clear();
  int runCell = 0, runEnd = 0;
  int runStyle = 0;  // -1: selected
  // The style of each character, the runs walked along with the cells.
  const TextStyles* styles = k.styles;
  std::size_t nextInk = 0, nextLink = 0;
  if (styles) {
    nextInk = std::partition_point(styles->inks.begin(), styles->inks.end(),
                                   [&](const InkRun& r) { return r.end <= row.start; }) -
              styles->inks.begin();
    nextLink = std::partition_point(styles->links.begin(), styles->links.end(),
                                    [&](const LinkRun& r) { return r.end <= row.start; }) -
               styles->links.begin();
  }
  Pos lastStyled = -1;
  auto styleAt = [&](Pos pos) {
    if (!styles) return 0;
    if (pos < lastStyled) {
      // A shaped row asks in its drawn order, which may go back.
      nextInk = std::partition_point(styles->inks.begin(), styles->inks.end(),
                                     [&](const InkRun& r) { return r.end <= pos; }) -
                styles->inks.begin();
      nextLink = std::partition_point(styles->links.begin(), styles->links.end(),
                                      [&](const LinkRun& r) { return r.end <= pos; }) -
                 styles->links.begin();
    }
    lastStyled = pos;
    while (nextLink < styles->links.size() && styles->links[nextLink].end <= pos) ++nextLink;
    if (nextLink < styles->links.size() && styles->links[nextLink].start <= pos)
      return StyleOf(styles->links[nextLink].kind);
    while (nextInk < styles->inks.size() && styles->inks[nextInk].end <= pos) ++nextInk;
    if (nextInk < styles->inks.size() && styles->inks[nextInk].start <= pos) return StyleOf(styles->inks[nextInk].ink);
    return 0;
  };
  auto penOf = [&](int style) -> const QColor& {
    return style < 0 ? inkSelected : style == 0 || !styles ? ink : k.colours[style];
  };
  auto flushRun = [&] {
    if (run.isEmpty() && runGlyphs_.isEmpty()) return;
    p.setPen(penOf(runStyle));
    if (!runGlyphs_.isEmpty()) {
      if (!blitter_.Draw(p, runGlyphs_, runPositions_, penOf(runStyle)))
        DrawGlyphRun(p, raw_, runGlyphs_, runPositions_);
      runGlyphs_.clear();
      runPositions_.clear();
    } else {
      p.drawText(QPointF(runCell * cellW_, baseline), run);
      run.clear();
    }
  };
  // Each character in its cells: an ordinary one into the run, the others drawn one by one.
  auto drawCell = [&](const Cell& c) {
    const bool selected = c.pos >= selA && c.pos < selB;
    const int style = selected ? -1 : styleAt(c.pos);
    const QRectF cellRect(c.cell * cellW_, top, c.cells * cellW_, lineH_);
    const char32_t first = c.codePoint;
    if (first == '\t') {
      flushRun();
      return;
    }
    if (c.count == 1 && (first < 0x20 || first >= 0x7F) && DrawnAsSymbol(first)) {
      flushRun();
      // Control characters, NUL and invisible format characters as visible symbols in a muted
      // colour: the control pictures where the font has them, else the hex digits in a box.
      const QColor col = selected ? inkSelected : muted;
      const char32_t picture = ControlPicture(first);
      p.setPen(col);
      if (picture && FontHas(picture)) {
        p.drawText(cellRect, Qt::AlignCenter, FromUcs4(picture));
      } else {
        p.drawRect(cellRect.adjusted(0.5, 1.5, -0.5, -1.5));
        const QString hex = QString::asprintf(first > 0xFFFF ? "%06X"
                                              : first > 0xFF ? "%04X"
                                                             : "%02X",
                                              static_cast<unsigned>(first));
        const qsizetype half = hex.size() / 2;
        QFont small = font_;
        small.setPixelSize(std::max(4, std::min(lineH_ / 2 - 1, static_cast<int>(cellW_ / (0.62 * half)))));
        small.setUnderline(false);
        p.setFont(small);
        p.drawText(QRectF(cellRect.left(), top + 1, cellRect.width(), lineH_ / 2.0 - 1), Qt::AlignCenter,
                   hex.left(half));
        p.drawText(QRectF(cellRect.left(), top + lineH_ / 2.0, cellRect.width(), lineH_ / 2.0 - 1), Qt::AlignCenter,
                   hex.mid(half));
        p.setFont(font_);
      }
      return;
    }
    // A letter with combining marks is drawn as its composed form where there is one, so that
    // the font places the marks; otherwise each mark is centred over its letter (a lone mark over
    // a dotted circle), since a mark from a fallback font would be set beside it. Any other
    // character of several code points (an emoji sequence, a flag, a syllable of a script that
    // the font shapes) is shaped as one string, so the font draws it as one glyph where it can.
    char32_t base = first;
    QString marks;
    bool shaped = c.emoji;
    if (!shaped && (c.count > 1 || (first >= 0x80 && IsMark(first)))) {
      QString all;
      for (int i = 0; i < c.count; ++i) all += FromUcs4(c.points[i]);
      const QList<uint> composed = all.normalized(QString::NormalizationForm_C).toUcs4();
      if (composed.size() == 1 && !IsMark(composed[0])) {
        base = composed[0];
      } else {
        const int from = IsMark(first) ? 0 : 1;
        bool onlyMarks = true;
        for (int i = from; i < c.count && onlyMarks; ++i) onlyMarks = IsMark(c.points[i]);
        if (onlyMarks) {
          if (from == 0) base = 0x25CC;
          for (int i = from; i < c.count; ++i) marks += FromUcs4(c.points[i]);
        } else {
          shaped = true;
        }
      }
    }
    if (!shaped && marks.isEmpty() && fixedPitch_ && c.cells == 1 && FontHas(base)) {
      if (runStyle != style || runEnd != c.cell) flushRun();
      if (run.isEmpty() && runGlyphs_.isEmpty()) {
        runCell = c.cell;
        runStyle = style;
      }
      if (const quint32 glyph = gridGlyphs_ ? GlyphOf(base) : 0) {
        runGlyphs_.push_back(glyph);
        runPositions_.push_back(QPointF(c.cell * cellW_, baseline));
      } else {
        run += FromUcs4(base);
      }
      runEnd = c.cell + 1;
      return;
    }
    flushRun();
    p.setPen(penOf(style));
    if (shaped) {
      // VS16 only asks for the emoji font, which an emoji is drawn with anyway; left in, a font
      // without it would take it and split the sequence the emoji font joins into one glyph.
      QString all;
      for (int i = 0; i < c.count; ++i)
        if (!c.emoji || c.points[i] != 0xFE0F) all += FromUcs4(c.points[i]);
      const ShapedText& t = Shaped(all, c.emoji);
      if (t.runs.isEmpty() || (!FontHas(first) && !fm.inFontUcs4(static_cast<uint>(first)))) {
        // No font has it: a box, never nothing.
        p.setPen(selected ? inkSelected : muted);
        p.drawRect(cellRect.adjusted(1.5, 2.5, -1.5, -2.5));
        return;
      }
      // Centred in its cells, and squeezed into them when the font's glyph is wider.
      p.save();
      const qreal scale = t.width > cellRect.width() + 0.5 ? cellRect.width() / t.width : 1;
      p.translate(cellRect.left() + (cellRect.width() - t.width * scale) / 2, baseline - t.ascent);
      p.scale(scale, 1);
      for (const QGlyphRun& glyphs : t.runs) p.drawGlyphRun(QPointF(0, 0), glyphs);
      p.restore();
      return;
    }
    const QString shown = FromUcs4(base);
    if (!FontHas(base) && !fm.inFontUcs4(static_cast<uint>(base))) {
      // No font has it: a box, never nothing.
      p.setPen(selected ? inkSelected : muted);
      p.drawRect(cellRect.adjusted(1.5, 2.5, -1.5, -2.5));
    } else {
      const qreal natural = fm.horizontalAdvance(shown);
      if (natural > cellRect.width() + 0.5) {
        // A fallback glyph wider than its cells is squeezed into them.
        p.save();
        p.translate(cellRect.left(), baseline);
        p.scale(cellRect.width() / natural, 1);
        p.drawText(QPointF(0, 0), shown);
        p.restore();
      } else {
        p.drawText(QPointF(cellRect.left() + (cellRect.width() - natural) / 2, baseline), shown);
      }
    }
    p.setPen(penOf(style));
    for (uint mark : marks.toUcs4())
      p.drawText(QPointF(cellRect.center().x() - MarkInkCentre(mark), baseline), FromUcs4(mark));
  };
  if (shaped) {
    // From left to right: the characters the grid draws at their cells in the drawn order, the
    // runs Qt shapes as a whole, each character in its colour.
    const RowOrder& o = shaped->order;
    for (const ShapedRow::Piece& piece : shaped->pieces) {
      if (!piece.layout) {
        for (int v = piece.first; v < piece.last; ++v) {
          const int i = o.visual[v];
          Cell c = o.chars[i];
          c.cell = shaped->offset + o.left[i];
          drawCell(c);
        }
        continue;
      }
      flushRun();
      ShapedRows::Draw(p, *shaped, piece, top, ascent_, lineH_, [&](int i) {
        const Pos pos = o.chars[i].pos;
        const bool selected = pos >= selA && pos < selB;
        return shaped->boxed[i] && !selected ? muted : penOf(selected ? -1 : styleAt(pos));
      });
    }
  } else {
    view.ForEachCell(row, [&](const Cell& c) {
      if (c.cell > lastCell) return false;
      if (c.cell + c.cells > firstCell) drawCell(c);
      return true;
    });
  }
  flushRun();
  if (styles) PaintLinkLines(p, row, top, k, view);

  if (f.underline && (shaped || endCell() > 0)) {
    const qreal y = baseline + std::max<qreal>(1, fm.underlinePos());
    qreal x0 = 0, x1 = endCell() * cellW_;
    if (shaped) RowEdges(view, row, &x0, &x1);
    p.fillRect(QRectF(x0, y, x1 - x0, std::max<qreal>(1, fm.lineWidth())), ink);
  }
}

void TextPainter::PaintCaret(QPainter& p, const QRegion& region, const Ink& k, const TextView& view, const Frame& f) {
  const Pos rows = view.RowCount();
  const QColor& ink = k.ink;
  const QFontMetricsF& fm = k.fm;
  // The caret, or the text an input method is composing at it.
  const Pos caretRow = view.CaretRow() - view.TopRow();
  if (caretRow >= 0 && caretRow <= view.VisibleRows() && caretRow < rows - view.TopRow()) {
    const Row row = view.RowAt(view.TopRow() + caretRow);
    const qreal x = CaretX(view, row, view.Caret());
    const qreal top = static_cast<qreal>(caretRow) * lineH_;
    if (!f.preedit.isEmpty()) {
      const qreal w = fm.horizontalAdvance(f.preedit);
      p.fillRect(QRectF(x, top, w, lineH_), f.palette->color(QPalette::Base));
      p.setPen(ink);
      p.drawText(QPointF(x, top + ascent_), f.preedit);
      p.drawLine(QPointF(x, top + lineH_ - 1), QPointF(x + w, top + lineH_ - 1));
      if (f.focus) {
        const qreal cx = x + fm.horizontalAdvance(f.preedit.left(f.preeditCursor));
        p.fillRect(QRectF(cx, top, 2, lineH_), ink);
      }
    } else if (f.focus && f.caretOn) {
      // Spaces hang past the end of a full row: the caret among them stays at the edge.
      const qreal at = std::clamp<qreal>(x - 1, 0, f.size.width() - 2);
      p.fillRect(QRectF(at, top, 2, lineH_), ink);
      const QRect box = CaretBox(x, static_cast<int>(top), f.size);
      if (region.intersects(box)) caretDrawn_ = caretDrawn_.isNull() ? box : caretDrawn_.united(box);
    }
  }
}

QRect TextPainter::CaretBox(qreal x, int top, const QSize& size) const {
  // Spaces hang past the end of a full row: the caret among them stays at the edge.
  const qreal at = std::clamp<qreal>(x - 1, 0, size.width() - 2);
  const int left = static_cast<int>(std::floor(at));
  return QRect(left - 1, top, 4, lineH_).intersected(QRect(QPoint(0, 0), size));
}

// ---- a found match where the eye is

void TextPainter::PaintMarks(QPainter& p, const Row& row, qreal top, const TextView& view, const QPalette& pal,
                             const std::vector<std::pair<Pos, Pos>>& marks) {
  if (marks.empty()) return;
  QColor soft = pal.color(QPalette::Highlight);
  soft.setAlphaF(0.3f);
  std::vector<std::pair<qreal, qreal>> spans;
  for (const auto& [a, b] : marks) {
    if (b <= row.start || a >= row.end) continue;
    Spans(view, row, a, b, &spans);
    for (const auto& [x0, x1] : spans) p.fillRect(QRectF(x0, top, x1 - x0, lineH_), soft);
  }
}

// ---- links marked

void TextPainter::PaintLinkLines(QPainter& p, const Row& row, qreal top, const Ink& k, const TextView& view) {
  const qreal y = top + ascent_ + std::max<qreal>(1, k.fm.underlinePos());
  const qreal w = std::max<qreal>(1, k.fm.lineWidth());
  std::vector<std::pair<qreal, qreal>> spans;
  for (const LinkRun& l : k.styles->links) {
    if (l.end <= row.start) continue;
    if (l.start >= row.end) break;
    // Under the link's characters wherever they are drawn: a Hebrew link under its words.
    Spans(view, row, l.start, l.end, &spans);
    const QColor& colour = k.colours[StyleOf(l.kind)];
    for (const auto& [left, right] : spans) {
      if (l.kind == LinkKind::Dead) {
        // A dead link is underlined by a wave, as a spelling checker marks a word.
        const QPixmap& tile = LineTile(LinkKind::Dead, colour, w);
        const qreal wy = std::min<qreal>(y, top + lineH_ - tile.height());
        p.drawTiledPixmap(QRectF(left, wy, right - left, tile.height()), tile, QPointF(left, 0));
      } else if (l.kind == LinkKind::Web) {
        // Dotted: a click there follows nothing.
        const QPixmap& tile = LineTile(LinkKind::Web, colour, w);
        p.drawTiledPixmap(QRectF(left, y, right - left, tile.height()), tile, QPointF(left, 0));
      } else {
        p.fillRect(QRectF(left, y, right - left, w), colour);
      }
    }
  }
}

// One period of a wave or of dots, drawn once and tiled along every such link: a row of links
// costs a few calls, not a call for each step.
const QPixmap& TextPainter::LineTile(LinkKind kind, const QColor& colour, qreal w) const {
  Tile& t = kind == LinkKind::Dead ? waveTile_ : dotTile_;
  if (!t.pixmap.isNull() && t.colour == colour && t.cellW == cellW_ && t.lineH == lineH_) return t.pixmap;
  const int thick = std::max(1, static_cast<int>(std::round(w)));
  if (kind == LinkKind::Dead) {
    const int amp = std::max(1, static_cast<int>(std::round(lineH_ / 14.0)));
    const int step = std::max(2, static_cast<int>(std::round(cellW_ / 3)));
    t.pixmap = QPixmap(2 * step, thick + 2 * amp);
    t.pixmap.fill(Qt::transparent);
    QPainter tp(&t.pixmap);
    tp.fillRect(QRect(0, 0, step, thick + amp), colour);
    tp.fillRect(QRect(step, amp, step, thick + amp), colour);
  } else {
    t.pixmap = QPixmap(2 * thick + 1, thick);
    t.pixmap.fill(Qt::transparent);
    QPainter tp(&t.pixmap);
    tp.fillRect(QRect(0, 0, thick + 1, thick), colour);
  }
  t.colour = colour;
  t.cellW = cellW_;
  t.lineH = lineH_;
  return t.pixmap;
}

// ---- the line-number gutter

int TextPainter::GutterWidth(int digits) const {
  // Room for the digits of the last line (three at least) and a cell either side.
  return static_cast<int>(std::ceil((std::max(3, digits) + 2) * cellW_));
}

void TextPainter::PaintGutter(QPainter& p, const QRect& area, const TextView& view, const QPalette& pal, int width) {
  const Document& doc = view.doc();
  // A shade of the text's own background toward its ink, so that the gutter reads in any palette
  // (a theme's AlternateBase may be left light under a dark one).
  const QColor base = pal.color(QPalette::Base), text = pal.color(QPalette::Text);
  const auto mix = [](int a, int b) { return a + (b - a) * 6 / 100; };
  p.fillRect(area, QColor(mix(base.red(), text.red()), mix(base.green(), text.green()), mix(base.blue(), text.blue())));
  QColor ink = text;
  ink.setAlphaF(0.55f);
  p.setPen(ink);
  p.setFont(font_);
  const qreal right = width - cellW_;
  const Pos rows = view.RowCount();
  const int first = std::max(0, area.top() / lineH_);
  const int last = area.bottom() / lineH_;
  for (int i = first; i <= last; ++i) {
    const Pos r = view.TopRow() + i;
    if (r >= rows) break;
    const Row row = view.RowAt(r);
    const qreal top = static_cast<qreal>(i) * lineH_;
    if (row.start == doc.LineStart(row.line)) {
      const QString number = QString::number(row.line + 1);
      p.drawText(QRectF(0, top, right, lineH_), Qt::AlignRight | Qt::AlignVCenter, number);
    } else {
      // A continuation row of a wrapped line: a small hook, so it is not read as a line.
      const qreal x = right - cellW_ * 0.6, y = top + lineH_ * 0.5;
      const qreal w = cellW_ * 0.5, h = lineH_ * 0.25;
      p.drawLine(QPointF(x - w, y - h), QPointF(x - w, y));
      p.drawLine(QPointF(x - w, y), QPointF(x, y));
      p.drawLine(QPointF(x - w * 0.4, y - h * 0.6), QPointF(x, y));
      p.drawLine(QPointF(x - w * 0.4, y + h * 0.6), QPointF(x, y));
    }
  }
  // A thin line between the numbers and the text.
  QColor edge = pal.color(QPalette::Mid);
  p.fillRect(QRect(width - 1, area.top(), 1, area.height()), edge);
}

// ---- what an edit repaints

void TextPainter::KeepShownRows(const TextView& view, Pos start) {
  // The shown rows from the edit's row (and the one before it) down, so that afterwards only
  // the rows whose text or place changed are repainted: in a long line a typed key moves the
  // breaks of a row or two, not every row below it.
  keptRows_.clear();
  const Pos rows = view.RowCount();
  const Pos row = view.RowOfPos(start);
  const Pos top = view.TopRow();
  const Pos last = std::min(top + view.VisibleRows(), rows - 1);
  if (row < top || row > last) return;
  keptTop_ = top;
  keptFirst_ = std::max(top, row - 1);
  keptShaped_.clear();
  for (Pos r = keptFirst_; r <= last; ++r) {
    keptRows_.push_back(view.RowAt(r));
    keptShaped_.push_back(ShapeOf(view, keptRows_.back()) != nullptr);
  }
}

void TextPainter::ChangedAreas(const TextView& view, Pos topBefore, const DocumentChange& change, const QSize& size,
                               std::vector<QRect>* out) {
  const Pos top = view.TopRow();
  // The rows above the change stay as they were, but for the one before it, which a word may
  // now fit into.
  const Pos first = view.RowOfPos(change.start) - 1;
  if (top == topBefore && keptTop_ == top && !keptRows_.empty()) {
    ChangedRows(view, change, size, out);
  } else if (top != topBefore || first <= top) {
    out->push_back(QRect(QPoint(0, 0), size));
  } else if (first - top <= view.VisibleRows()) {
    const int y = static_cast<int>(first - top) * lineH_;
    out->push_back(QRect(0, y, size.width(), size.height() - y));
  }
}

void TextPainter::ChangedRows(const TextView& view, const DocumentChange& change, const QSize& size,
                              std::vector<QRect>* out) {
  const Document& doc = view.doc();
  const Pos top = view.TopRow();
  const Pos end = change.start + change.removed;
  const Pos delta = change.inserted - change.removed;
  const Pos rows = view.RowCount();
  const int width = size.width();
  for (size_t i = 0; i < keptRows_.size(); ++i) {
    const Pos r = keptFirst_ + static_cast<Pos>(i);
    const int y = static_cast<int>(r - top) * lineH_;
    if (r >= rows) {
      out->push_back(QRect(0, y, width, size.height() - y));
      break;
    }
    const Row& was = keptRows_[i];
    const Row now = view.RowAt(r);
    const bool before = was.end < change.start;
    const bool after = was.start >= end;
    // An ordered row keeps its drawing only while the change lies outside its line, whose
    // direction and levels it is drawn by.
    const bool ordered = keptShaped_[i] || ShapeOf(view, now);
    const bool lineKept = !ordered || (after ? doc.LineStart(now.line) > change.start + change.inserted
                                             : doc.LineEnd(now.line) < change.start);
    if ((before || after) && lineKept && now.lastOfLine == was.lastOfLine &&
        now.start == was.start + (after ? delta : 0) && now.end == was.end + (after ? delta : 0))
      continue;  // the same characters in the same cells
    if (ordered) {
      // Ordered or shaped: a change anywhere in the row may move every character of it.
      out->push_back(QRect(0, y, width, lineH_));
    } else if (now.start == was.start && change.start >= now.start && change.start <= now.end) {
      // The row's characters before the change and before its old end keep their cells: repaint
      // from the character before the first of them (a mark typed after it changes how it is
      // drawn; a wide one takes two cells). Characters pulled back from the next row come after
      // the old end even where the change lies beyond it.
      const int cell = std::max(0, view.CellOfPos(now, std::min(was.end, change.start)) - 2);
      const int x = static_cast<int>(std::floor(cell * cellW_));
      out->push_back(QRect(x, y, width - x, lineH_));
    } else {
      out->push_back(QRect(0, y, width, lineH_));
    }
  }
  // Rows the change added below the text's former end.
  const Pos next = keptFirst_ + static_cast<Pos>(keptRows_.size());
  if (next < rows && next <= top + view.VisibleRows()) {
    const int y = static_cast<int>(next - top) * lineH_;
    out->push_back(QRect(0, y, width, size.height() - y));
  }
  keptRows_.clear();
}

}  // namespace nudax
