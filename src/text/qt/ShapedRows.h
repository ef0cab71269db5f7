// The rows that hold right-to-left text, or text whose script joins its letters or places its
// marks: ordered (text/view/RowOrder.h) and shaped by Qt's HarfBuzz through QTextLayout, with where
// each character is drawn. The painter, the caret, the selection, the marks, the links, the
// mouse and the accessibility interface all take a character's place from here, so they agree
// with what is drawn. Rows of plain text never get here: they stay on the cell grid.
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/view/RowOrder.h"
#include "text/view/TextView.h"

class QPainter;
class QColor;

namespace nudax {

struct ShapedRow {
  RowOrder order;
  int offset = 0;           // cells from the view's left edge to the row's left end
  std::vector<qreal> x0;    // each character's drawn extent, left ...
  std::vector<qreal> x1;    // ... and right, in pixels from the view's left edge
  std::vector<bool> boxed;  // no font has it: drawn as a box
  qreal left = 0, right = 0;
  // The characters from left to right in pieces: those drawn into their cells one by one, and
  // runs of one level shaped as one string, placed in their cells (squeezed where wider).
  struct Piece {
    int first = 0, last = 0;              // of order.visual
    std::unique_ptr<QTextLayout> layout;  // nullptr: drawn into the cells
    std::vector<int> start;               // in the layout's text, each character's, by stored index - lo
    int lo = 0;                           // the stored index of the run's first character
    qreal origin = 0, scale = 1, ascent = 0;
  };
  std::vector<Piece> pieces;

  bool Rtl(int i) const { return order.levels[i] % 2 == 1; }
  // The stored index of the character at pos (a character boundary in the row), or its count.
  int IndexOf(Pos pos) const;
};

class ShapedRows {
 public:
  // Draws a shaped run of a row whose top is at `top`, its baseline `ascent` below: the glyphs of
  // its characters in the colour pen(i) gives the character of stored index i, a character no
  // font has as a box.
  static void Draw(QPainter& p, const ShapedRow& s, const ShapedRow::Piece& piece, qreal top, qreal ascent, qreal lineH,
                   const std::function<QColor(int)>& pen);

  void SetFont(const QFont& font, qreal cellW);
  // The row ordered and shaped, or nullptr for a row of plain text; kept while its text, the
  // text around it in its line and the width are the same.
  const ShapedRow* Of(const TextView& view, const Row& row);

 private:
  std::unique_ptr<ShapedRow> Shape(const TextView& view, const Row& row, bool rtl) const;
  void ShapePiece(ShapedRow* s, ShapedRow::Piece* piece) const;

  QFont font_;
  qreal cellW_ = 8;
  struct Kept {
    std::string context;  // the line's bytes the row's order was found from, the row marked in them
    std::unique_ptr<ShapedRow> row;
  };
  std::unordered_map<std::size_t, Kept> kept_;  // by the context's hash
};

}  // namespace nudax
