// The parts of the editor control that tell a reader where they are: the caret's line and column,
// the line-number gutter, the font and its zoom, and the marked matches of a search.
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "text/buffer/CharMoves.h"
#include "text/qt/TextEditor.h"

namespace nudax {

// ---- the caret's place

namespace {

// The characters from the start of pos's line to pos, counted on from the wrap's checkpoint a few
// rows before pos (or from what `counter` last counted, when nearer): a caret far into a long
// line of letters of many bytes (Ctrl+End in it) does not count the line from its start.
Pos ColumnOf(const Document& doc, const TextView& view, Pos pos, ColumnCounter* counter) {
  Pos chars = 0;
  const Pos known = view.CheckpointBefore(pos, &chars);
  if (counter) return counter->Column(doc, pos, known, chars);
  return chars + doc.CharsBetween(known, pos);
}

}  // namespace

Pos TextEditor::CaretColumn() const { return ColumnOf(*doc_, view_, Caret(), &columns_); }

Pos TextEditor::SelectedChars() const {
  const Pos a = SelStart(), b = SelStart() + SelLength();
  if (b <= a) return 0;
  // Inside one line, the two columns, each counted from a checkpoint a few rows before it.
  if (doc_->LineOfPos(a) == doc_->LineOfPos(b))
    return ColumnOf(*doc_, view_, b, nullptr) - ColumnOf(*doc_, view_, a, nullptr);
  // Else counted character by character as long as that stays quick (plain ASCII a machine word
  // at a time, up to a few MB); a larger selection (select all of a large text) counts code
  // points by the character offsets' blocks, which differs only where marks or joined emoji make
  // one character of several, and a CR LF two.
  constexpr Pos kCountedBytes = Pos(4) << 20, kCountedSteps = Pos(64) << 10;
  if (b - a <= kCountedBytes) {
    const TextRef t{doc_->Buffer().View(), doc_->encoding()};
    const Pos counted = CountCharsAtMost(t, a, b, kCountedSteps);
    if (counted >= 0) return counted;
  }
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

// ---- a found match where the eye is

bool TextEditor::InView(Pos pos) const { return view_.InView(pos); }

void TextEditor::ShowInMiddle(Pos pos) { Scrolled(view_.ShowInMiddle(pos)); }

// ---- the line-number gutter

class TextEditor::Gutter : public QWidget {
 public:
  explicit Gutter(TextEditor* editor) : QWidget(editor), editor_(editor) {
    setObjectName("LineNumbers");
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    editor_->Kept([&] {
      QPainter p(this);
      editor_->PaintGutter(p, e->rect());
    });
  }

 private:
  TextEditor* editor_;
};

QWidget* TextEditor::GutterWidget() const { return gutter_; }

void TextEditor::SetLineNumbers(bool on) {
  if (on == lineNumbers_) return;
  lineNumbers_ = on;
  if (on && !gutter_) gutter_ = new Gutter(this);
  if (gutter_) gutter_->setVisible(on);
  UpdateGutterWidth();
}

bool TextEditor::viewportEvent(QEvent* e) {
  bool handled = true;
  if (!Kept([&] { handled = HandleViewportEvent(e); })) e->accept();
  return handled;
}

bool TextEditor::HandleViewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) return LinkToolTip(static_cast<QHelpEvent*>(e));
  if (lineNumbers_ && gutter_) {
    if (e->type() == QEvent::Paint) {
      // The gutter shows what the rows beside it show: it repaints the rows the text repaints.
      const QRect r = static_cast<QPaintEvent*>(e)->rect();
      const int top = r.top() / painter_.LineHeight() * painter_.LineHeight();
      gutter_->update(QRect(0, top, gutter_->width(), r.bottom() + painter_.LineHeight() - top));
    } else if (e->type() == QEvent::Resize) {
      const QRect r = viewport()->geometry();
      gutter_->setGeometry(QRect(r.left() - GutterWidth(), r.top(), GutterWidth(), r.height()));
    }
  }
  return QAbstractScrollArea::viewportEvent(e);
}

void TextEditor::PaintGutter(QPainter& p, const QRect& area) {
  painter_.PaintGutter(p, area, view_, palette(), gutter_->width());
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
  if (zoom_ != before) emit zoomed();
}

void TextEditor::ApplyFont() {
  const qreal base = baseFont_.pointSizeF() > 0 ? baseFont_.pointSizeF() : 10;
  const qreal size = std::clamp<qreal>(base + zoom_, kMinPoints, kMaxPoints);
  zoom_ = static_cast<int>(std::lround(size - base));
  QFont f = baseFont_;
  f.setPointSizeF(size);
  if (f == painter_.font()) return;
  // The caret's row keeps its place in the view when it is in view, else comes into view.
  const Pos place = view_.CaretPlaceInView();
  setFont(f);
  UpdateFont(f);
  if (lineNumbers_) UpdateGutterWidth();
  view_.RewrapKeeping(WidthInCells(), place);
  SyncScrollBar();
  viewport()->update();
  if (gutter_) gutter_->update();
  PositionMoved();
}

}  // namespace nudax
