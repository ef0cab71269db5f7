// The parts of the editor control that tell a reader where they are: the caret's line and column,
// the line-number gutter, the font and its zoom, and the marked matches of a search.
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "text/qt/TextEditor.h"

namespace nudax {

// ---- the caret's place

Pos TextEditor::CaretColumn() const { return columns_.Column(*doc_, caret_); }

Pos TextEditor::SelectedChars() const {
  const Pos a = SelStart(), b = SelStart() + SelLength();
  if (b <= a) return 0;
  // Counted character by character up to a few MB; a larger selection (select all of a large
  // text) counts code points by the character offsets' blocks, which differs only where marks
  // or joined emoji make one character of several.
  constexpr Pos kCountedBytes = Pos(4) << 20;
  if (b - a <= kCountedBytes) return doc_->CharsBetween(a, b);
  return doc_->CharIndexOfPos(b) - doc_->CharIndexOfPos(a);
}

TextEditor::LineEnds TextEditor::LineEndKind() const {
  const int kinds = int(doc_->HasCrLf()) + int(doc_->HasLoneLf()) + int(doc_->HasLoneCr());
  if (kinds == 0) return LineEnds::None;
  if (kinds > 1) return LineEnds::Mixed;
  return doc_->HasCrLf() ? LineEnds::CrLf : doc_->HasLoneLf() ? LineEnds::Lf : LineEnds::Cr;
}

Pos TextEditor::LineStart(Pos line) const {
  if (line >= doc_->LineCount()) return Length();
  return doc_->LineStart(std::max<Pos>(0, line));
}

void TextEditor::PositionMoved() {
  if (onPosition) onPosition();
}

void TextEditor::AfterChange(const text::Document::Change& change) {
  columns_.Changed(change.start);
  // An edit ends the marks of a search.
  if (matchFinder_) MarkMatches(nullptr);
  if (lineNumbers_ && gutterDigits_ != static_cast<int>(std::to_string(doc_->LineCount()).size()))
    UpdateGutterWidth();
  PositionMoved();
}

void TextEditor::AfterNewDocument() {
  columns_.Forget();
  if (matchFinder_) MarkMatches(nullptr);
  if (lineNumbers_) UpdateGutterWidth();
  PositionMoved();
}

// ---- a found match where the eye is

bool TextEditor::InView(Pos pos) const {
  const Pos row = doc_->RowOfPos(std::clamp<Pos>(pos, 0, Length()));
  return row >= topRow_ && row < topRow_ + VisibleRows();
}

void TextEditor::ShowInMiddle(Pos pos) {
  const Pos row = doc_->RowOfPos(std::clamp<Pos>(pos, 0, Length()));
  SetTopRow(row - VisibleRows() / 2);
}

void TextEditor::MarkMatches(MatchFinder finder) {
  const bool had = static_cast<bool>(matchFinder_);
  matchFinder_ = std::move(finder);
  marks_.clear();
  marksTop_ = -1;
  if (had || matchFinder_) viewport()->update();
}

void TextEditor::PaintMarks(QPainter& p, const text::Row& row, qreal top) {
  if (!matchFinder_) return;
  if (marksTop_ != topRow_) {
    // The matches are looked for in the bytes of the rows in view and a little around them, once
    // for each place of the view: a paint costs what the view shows, whatever the text's size.
    marks_.clear();
    marksTop_ = topRow_;
    const Pos rows = doc_->RowCount();
    const Pos last = std::min(rows - 1, topRow_ + VisibleRows());
    constexpr Pos kAround = 1024;
    const Pos from = std::max<Pos>(0, doc_->RowAt(topRow_).start - kAround);
    const Pos to = std::min(Length(), doc_->RowAt(last).end + kAround);
    matchFinder_(doc_->Substr(from, to - from), from, &marks_);
  }
  if (marks_.empty()) return;
  QColor soft = palette().color(QPalette::Highlight);
  soft.setAlphaF(0.3f);
  const int endCell = doc_->CellOfPos(row, row.end);
  for (const auto& [a, b] : marks_) {
    if (b <= row.start || a >= row.end) continue;
    const int x0 = a <= row.start ? 0 : doc_->CellOfPos(row, a);
    const int x1 = b >= row.end ? endCell : doc_->CellOfPos(row, b);
    if (x1 > x0) p.fillRect(QRectF(x0 * cellW_, top, (x1 - x0) * cellW_, lineH_), soft);
  }
}

// ---- the line-number gutter

class TextEditor::Gutter : public QWidget {
 public:
  explicit Gutter(TextEditor* editor) : QWidget(editor), editor_(editor) {
    setObjectName("LineNumbers");
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    editor_->PaintGutter(p, e->rect());
  }

 private:
  TextEditor* editor_;
};

QWidget* TextEditor::GutterWidget() const { return gutter_; }

int TextEditor::GutterWidth() const {
  if (!lineNumbers_) return 0;
  // Room for the digits of the last line (three at least) and a cell either side.
  return static_cast<int>(std::ceil((std::max(3, gutterDigits_) + 2) * cellW_));
}

void TextEditor::SetLineNumbers(bool on) {
  if (on == lineNumbers_) return;
  lineNumbers_ = on;
  if (on && !gutter_) gutter_ = new Gutter(this);
  if (gutter_) gutter_->setVisible(on);
  UpdateGutterWidth();
}

void TextEditor::UpdateGutterWidth() {
  gutterDigits_ = static_cast<int>(std::to_string(doc_->LineCount()).size());
  const int width = GutterWidth();
  // The viewport's place changes, which resizes it and so rewraps the text at its new width.
  setViewportMargins(width, 0, 0, 0);
  if (gutter_) {
    const QRect r = viewport()->geometry();
    gutter_->setGeometry(QRect(r.left() - width, r.top(), width, r.height()));
    gutter_->update();
  }
  UpdateWidth();
}

bool TextEditor::viewportEvent(QEvent* e) {
  if (lineNumbers_ && gutter_) {
    if (e->type() == QEvent::Paint) {
      // The gutter shows what the rows beside it show: it repaints the rows the text repaints.
      const QRect r = static_cast<QPaintEvent*>(e)->rect();
      const int top = r.top() / lineH_ * lineH_;
      gutter_->update(QRect(0, top, gutter_->width(), r.bottom() + lineH_ - top));
    } else if (e->type() == QEvent::Resize) {
      const QRect r = viewport()->geometry();
      gutter_->setGeometry(QRect(r.left() - GutterWidth(), r.top(), GutterWidth(), r.height()));
    }
  }
  return QAbstractScrollArea::viewportEvent(e);
}

void TextEditor::PaintGutter(QPainter& p, const QRect& area) {
  const QPalette& pal = palette();
  // A shade of the text's own background toward its ink, so that the gutter reads in any palette
  // (a theme's AlternateBase may be left light under a dark one).
  const QColor base = pal.color(QPalette::Base), text = pal.color(QPalette::Text);
  const auto mix = [](int a, int b) { return a + (b - a) * 6 / 100; };
  p.fillRect(area, QColor(mix(base.red(), text.red()), mix(base.green(), text.green()),
                          mix(base.blue(), text.blue())));
  QColor ink = text;
  ink.setAlphaF(0.55f);
  p.setPen(ink);
  p.setFont(font_);
  const int width = gutter_->width();
  const qreal right = width - cellW_;
  const Pos rows = doc_->RowCount();
  const int first = std::max(0, area.top() / lineH_);
  const int last = area.bottom() / lineH_;
  for (int i = first; i <= last; ++i) {
    const Pos r = topRow_ + i;
    if (r >= rows) break;
    const text::Row row = doc_->RowAt(r);
    const qreal top = static_cast<qreal>(i) * lineH_;
    if (row.start == doc_->LineStart(row.line)) {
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

// ---- the font and its zoom

void TextEditor::SetBaseFont(const QFont& font) {
  baseFont_ = font;
  ApplyFont();
}

void TextEditor::SetZoom(int points) {
  zoom_ = points;
  ApplyFont();
}

void TextEditor::ZoomBy(int points) {
  if (points == 0) return;
  const int before = zoom_;
  SetZoom(zoom_ + points);
  if (zoom_ != before && onZoomed) onZoomed();
}

void TextEditor::ApplyFont() {
  const qreal base = baseFont_.pointSizeF() > 0 ? baseFont_.pointSizeF() : 10;
  const qreal size = std::clamp<qreal>(base + zoom_, kMinPoints, kMaxPoints);
  zoom_ = static_cast<int>(std::lround(size - base));
  QFont f = baseFont_;
  f.setPointSizeF(size);
  if (f == font_) return;
  // The caret's row keeps its place in the view when it is in view, else comes into view.
  const Pos caretRowBefore = CaretRow();
  const Pos offset = std::clamp<Pos>(caretRowBefore - topRow_, 0, std::max(1, VisibleRows()) - 1);
  font_ = f;
  setFont(font_);
  UpdateFont();
  if (lineNumbers_) UpdateGutterWidth();
  const int cells = WidthInCells();
  if (cells != doc_->Width()) doc_->SetWidth(cells);
  const Pos row = CaretRow();
  topRow_ = std::max<Pos>(0, row - std::min<Pos>(offset, VisibleRows() - 1));
  SyncScrollBar();
  EnsureCaretVisible();
  viewport()->update();
  if (gutter_) gutter_->update();
  PositionMoved();
}

}  // namespace nudax
