// The editor control's painter: rows to pixels on the cell grid, the font's glyph caches, the
// view's decorations drawn (text/view/ViewDecorations.h), the line-number gutter, and what an edit
// must repaint.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "text/buffer/Document.h"
#include "text/qt/GlyphBlitter.h"
#include "text/qt/ShapedRows.h"
#include "text/view/Editor.h"
#include "text/view/TextStyles.h"
#include "text/view/TextView.h"
#include "text/view/ViewDecorations.h"

class QPaintDevice;
class QPainter;
class QRegion;

namespace nudax {

class TextPainter {
 public:
  // The font and what is measured of it, measured on `device`; the caches start anew.
  void SetFont(const QFont& font, const QPaintDevice* device);
  const QFont& font() const { return font_; }
  // What emoji are drawn in: the platform's own colour font at the text's size.
  const QFont& emojiFont() const { return emojiFont_; }
  qreal CellWidth() const { return cellW_; }
  int LineHeight() const { return lineH_; }
  int Ascent() const { return ascent_; }

  // What a paint shows beside the text and the view model.
  struct Frame {
    const QPalette* palette = nullptr;
    QSize size;  // the viewport's
    bool underline = false;
    bool focus = false;
    bool caretOn = true;
    QString preedit;  // the text an input method is composing at the caret
    int preeditCursor = 0;
    ViewDecorations* decorations = nullptr;  // the styles and marks drawn; found now when not known
  };
  // Paints the rows the region exposes, the caret or the composed text with them.
  void PaintRows(QPainter& p, const QRegion& region, const QRect& area, const TextView& view, const Frame& f);
  // The line numbers of the rows in view, `width` pixels wide.
  void PaintGutter(QPainter& p, const QRect& area, const TextView& view, const QPalette& pal, int width);
  // The gutter's width for a last line number of so many digits.
  int GutterWidth(int digits) const;

  // ---- where each character is drawn, which the caret, the mouse, the marks and the accessibility
  // interface all ask: on the cell grid, or where a row of right-to-left or shaped text puts it.
  // The row ordered and shaped, or nullptr for a row drawn as stored on the cell grid.
  const ShapedRow* ShapeOf(const TextView& view, const Row& row) const { return shapes_.Of(view, row); }
  // The x of a caret at pos (a character boundary of the row): the leading edge of the character
  // after it, the right edge of one drawn right to left; at the row's end the trailing edge of the last.
  qreal CaretX(const TextView& view, const Row& row, Pos pos) const;
  // The drawn extent of the character at pos; false at the row's end.
  bool CharExtent(const TextView& view, const Row& row, Pos pos, qreal* x0, qreal* x1) const;
  // Where the row's line end is drawn, one cell wide: after the row in the line's direction.
  qreal LineEndX(const TextView& view, const Row& row) const;
  // The row's drawn characters from left to right: its left and right edges.
  void RowEdges(const TextView& view, const Row& row, qreal* left, qreal* right) const;
  // The spans the characters of [a, b) are drawn over, from left to right, adjacent ones merged.
  void Spans(const TextView& view, const Row& row, Pos a, Pos b, std::vector<std::pair<qreal, qreal>>* out) const;
  // The character boundary a click at x puts the caret at (nearer edge of the character under it),
  // and the character under x (-1: none).
  Pos BoundaryAtX(const TextView& view, const Row& row, qreal x) const;
  Pos CharAtX(const TextView& view, const Row& row, qreal x) const;

  // ---- the caret's pixels: the box a caret at x in the row at `top` covers, and where the
  // caret was last drawn, to erase it when it blinks or moves.
  QRect CaretBox(qreal x, int top, const QSize& size) const;
  QRect CaretDrawn() const { return caretDrawn_; }

  // A link's colours in a palette, for the painter and the accessibility interface.
  static QColor LinkColour(LinkKind kind, const QPalette& pal);

  // ---- what an edit repaints: the shown rows before it (from the edit's row and the one before
  // it), then the rectangles whose text or place changed.
  void KeepShownRows(const TextView& view, Pos start);
  void ForgetShownRows() { keptRows_.clear(); }
  void ChangedAreas(const TextView& view, Pos topBefore, const DocumentChange& change, const QSize& size,
                    std::vector<QRect>* out);

 private:
  struct ShapedText {
    QList<QGlyphRun> runs;
    qreal width = 0;
    qreal ascent = 0;
  };
  struct Ink;  // the paint's colours and font metrics
  void PaintRow(QPainter& p, const QRegion& region, int i, const Ink& k, const TextView& view, const Frame& f);
  void PaintCaret(QPainter& p, const QRegion& region, const Ink& k, const TextView& view, const Frame& f);
  void PaintMarks(QPainter& p, const Row& row, qreal top, const TextView& view, const QPalette& pal,
                  const std::vector<std::pair<Pos, Pos>>& marks);
  void PaintLinkLines(QPainter& p, const Row& row, qreal top, const Ink& k, const TextView& view);
  const QPixmap& LineTile(LinkKind kind, const QColor& colour, qreal w) const;
  void ChangedRows(const TextView& view, const DocumentChange& change, const QSize& size, std::vector<QRect>* out);
  // Asked for nearly every cell: ASCII from the arrays, the rest looked up.
  bool FontHas(char32_t cp) const { return cp < kAscii && asciiHas_[cp] ? asciiHas_[cp] == 2 : LookUpFontHas(cp); }
  quint32 GlyphOf(char32_t cp) const {
    return cp < kAscii && asciiGlyph_[cp] ? asciiGlyph_[cp] - 1 : LookUpGlyphOf(cp);
  }
  bool LookUpFontHas(char32_t cp) const;
  quint32 LookUpGlyphOf(char32_t cp) const;
  qreal MarkInkCentre(char32_t mark) const;
  const ShapedText& Shaped(const QString& text, bool emoji) const;

  QFont font_;
  const QPaintDevice* device_ = nullptr;
  qreal cellW_ = 8;
  int lineH_ = 16;
  int ascent_ = 12;
  bool fixedPitch_ = true;
  QRawFont raw_;  // the primary font, to tell which characters it has
  mutable std::unordered_map<char32_t, bool> fontHas_;
  mutable std::unordered_map<char32_t, qreal> markCentre_;
  mutable std::unordered_map<char32_t, quint32> glyphOf_;
  // The same answers for ASCII, which a screen of text asks for nearly every cell: 0 not asked
  // yet, else 2 has and 1 lacks, and the glyph plus one.
  static constexpr char32_t kAscii = 128;
  mutable std::array<std::uint8_t, kAscii> asciiHas_{};
  mutable std::array<quint32, kAscii> asciiGlyph_{};
  QFont emojiFont_;
  mutable std::unordered_map<QString, ShapedText> shaped_[2];  // of text, and of emoji
  bool gridGlyphs_ = false;                                    // runs are drawn as the raw font's glyphs on the grid
  QList<quint32> runGlyphs_;                                   // the paint's current run, kept to reuse their memory
  QList<QPointF> runPositions_;
  GlyphBlitter blitter_;  // draws the runs straight into the window's image where it gives Qt's pixels
  QRect caretDrawn_;
  mutable ShapedRows shapes_;

  struct Tile {
    QPixmap pixmap;
    QColor colour;
    qreal cellW = 0;
    int lineH = 0;
  };
  mutable Tile waveTile_, dotTile_;

  // The shown rows before an edit, from keptFirst_ on, while the top row was keptTop_.
  std::vector<Row> keptRows_;
  std::vector<bool> keptShaped_;  // the kept rows that were drawn ordered or shaped
  Pos keptFirst_ = 0;
  Pos keptTop_ = -1;
};

}  // namespace nudax
