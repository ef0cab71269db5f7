#include "text/view/TextView.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "platform/LineEnd.h"
#include "text/layout/Cells.h"
#include "text/layout/Columns.h"

namespace nudax {

std::unique_ptr<WrapLayout> TextView::LayoutOf(const GapBuffer* text, const LineIndex* lines, int width,
                                               Encoding encoding) {
  return std::make_unique<WrapLayout>(text, lines, WrapRule{width, encoding});
}

TextView::TextView(Document* doc)
    : doc_(doc), text_(&doc->Buffer()), layout_(LayoutOf(text_, &doc->Lines(), 80, doc->encoding())) {
  doc_->AddListener(this);
}

TextView::~TextView() {
  if (doc_) doc_->RemoveListener(this);
}

void TextView::SetDocument(Document* doc) {
  // All that may fail first: the new rows, and the place among the document's listeners.
  std::unique_ptr<WrapLayout> layout = LayoutOf(&doc->Buffer(), &doc->Lines(), Width(), doc->encoding());
  if (doc != doc_) {
    doc->AddListener(this);
    if (doc_) doc_->RemoveListener(this);
  }
  layout_ = std::move(layout);
  doc_ = doc;
  text_ = &doc->Buffer();
  caret_ = anchor_ = 0;
  caretAtEnd_ = false;
  goalCell_ = -1;
  topRow_ = 0;
}

// ---- the caret and the selection

Pos TextView::BoundaryAtOrAfter(Pos pos) const {
  pos = Clamp(pos);
  const Pos start = doc_->CharBoundaryAtOrBefore(pos);
  return start == pos ? pos : doc_->NextCharPos(start);
}

TextView::Moved TextView::PlaceCaret(Pos anchor, Pos caret) {
  Moved moved;
  moved.hadSelection = HasSelection();
  // Typing a letter before a combining mark makes one character of the two: the caret goes after it.
  anchor_ = BoundaryAtOrAfter(anchor);
  caret_ = BoundaryAtOrAfter(caret);
  caretAtEnd_ = false;
  goalCell_ = -1;
  moved.scrolled = EnsureCaretVisible();
  return moved;
}

TextView::Moved TextView::SetSelection(Pos anchor, Pos caret) {
  doc_->CloseUndoGroup();
  return PlaceCaret(anchor, caret);
}

TextView::Moved TextView::MoveCaret(Pos pos, bool extend, bool atEnd, bool keepGoal) {
  Moved moved;
  moved.hadSelection = HasSelection();
  pos = Clamp(pos);
  caret_ = pos;
  if (!extend) anchor_ = pos;
  caretAtEnd_ = atEnd;
  if (!keepGoal) goalCell_ = -1;
  doc_->CloseUndoGroup();
  moved.scrolled = EnsureCaretVisible();
  return moved;
}

bool TextView::DragCaretTo(Pos pos, bool atEnd) {
  if (pos == caret_ && atEnd == caretAtEnd_) return false;
  caret_ = pos;
  caretAtEnd_ = atEnd;
  goalCell_ = -1;
  EnsureCaretVisible();
  return true;
}

// ---- the key commands

TextView::Moved TextView::RunMove(Move move, bool extend) {
  const bool selection = HasSelection();
  switch (move) {
    case Move::Left:
      return MoveCaret(selection && !extend ? SelStart() : doc_->PrevCharPos(caret_), extend);
    case Move::Right:
      return MoveCaret(selection && !extend ? SelEnd() : doc_->NextCharPos(caret_), extend);
    case Move::WordLeft:
      return MoveCaret(doc_->PrevWordPos(caret_), extend);
    case Move::WordRight:
      return MoveCaret(doc_->NextWordPos(caret_), extend);
    case Move::Up:
      return MoveByRows(-1, extend);
    case Move::Down:
      return MoveByRows(1, extend);
    case Move::PageUp:
    case Move::PageDown: {
      // The view moves by a page less a row, and the caret with it, so the row it leaves stays shown.
      const Pos page = std::max<Pos>(1, VisibleRows() - 1);
      const Pos rows = move == Move::PageUp ? -page : page;
      const bool scrolled = SetTopRow(topRow_ + rows);
      Moved moved = MoveByRows(rows, extend);
      moved.scrolled = moved.scrolled || scrolled;
      return moved;
    }
    case Move::Home:
      return MoveCaret(RowAt(CaretRow()).start, extend);
    case Move::End: {
      const Row row = RowAt(CaretRow());
      return MoveCaret(row.end, extend, !row.lastOfLine && row.end > row.start);
    }
    case Move::DocStart:
      return MoveCaret(0, extend);
    case Move::DocEnd:
      return MoveCaret(doc_->Length(), extend);
  }
  return {};
}

TextView::Moved TextView::MoveByRows(Pos delta, bool extend) {
  const Pos rows = RowCount();
  const Pos current = CaretRow();
  if (goalCell_ < 0) goalCell_ = CellOfPos(RowAt(current), caret_);
  const Pos target = std::clamp<Pos>(current + delta, 0, rows - 1);
  // Up in the first row goes to the start, Down in the last row to the end.
  if (target == current) return MoveCaret(delta < 0 ? 0 : doc_->Length(), extend, false, true);
  const Row t = RowAt(target);
  const Pos pos = PosOfCell(t, goalCell_);
  return MoveCaret(pos, extend, pos == t.end && !t.lastOfLine && t.end > t.start, true);
}

TextView::Moved TextView::SelectAll() { return SetSelection(0, doc_->Length()); }

TextView::Edit TextView::Typed(std::string bytes, EditKind kind) const {
  Edit e;
  e.any = true;
  e.start = SelStart();
  e.end = SelEnd();
  e.bytes = std::move(bytes);
  e.kind = kind;
  return e;
}

TextView::Edit TextView::DeleteBack(bool word) const {
  // A selection goes as one step of its own.
  if (HasSelection()) {
    Edit e = Typed({}, EditKind::Command);
    e.closeGroup = true;
    return e;
  }
  if (caret_ == 0) return {};
  Edit e;
  e.any = true;
  e.start = word ? doc_->PrevWordPos(caret_) : doc_->PrevCharPos(caret_);
  e.end = caret_;
  return e;
}

TextView::Edit TextView::DeleteForward(bool word) const {
  if (HasSelection()) {
    Edit e = Typed({}, EditKind::Command);
    e.closeGroup = true;
    return e;
  }
  if (caret_ >= doc_->Length()) return {};
  Edit e;
  e.any = true;
  e.start = caret_;
  e.end = word ? doc_->NextWordPos(caret_) : doc_->NextCharPos(caret_);
  return e;
}

TextView::Edit TextView::LineEnd() const {
  // Enter follows the text's own line ends (CR LF where there are several kinds); a text without
  // any yet, new or of one line, takes the platform's.
  if (doc_->HasCrLf()) return Typed("\r\n");
  if (doc_->HasLoneLf()) return Typed("\n");
  if (doc_->HasLoneCr()) return Typed("\r");
  return Typed(std::string(PlatformLineEnd()));
}

// ---- after a change

void TextView::Changed(const DocumentChange& change) {
  auto moved = [&](Pos p) {
    if (p <= change.start) return p;
    if (p >= change.start + change.removed) return p - change.removed + change.inserted;
    return change.start;
  };
  // An edit next to a place can make it fall inside a character (a combining mark put after it, an
  // LF after the CR before it): it goes to that character's start, where the next key cannot split it.
  caret_ = doc_->CharBoundaryAtOrBefore(moved(caret_));
  anchor_ = doc_->CharBoundaryAtOrBefore(moved(anchor_));
  ClampTopRow();
}

// ---- the rows in view

Pos TextView::MaxTopRow() const { return std::max<Pos>(0, RowCount() - VisibleRows()); }

bool TextView::ClampTopRow() {
  const Pos old = topRow_;
  topRow_ = std::clamp<Pos>(topRow_, 0, MaxTopRow());
  return topRow_ != old;
}

bool TextView::SetTopRow(Pos row) {
  const Pos old = topRow_;
  topRow_ = row;
  ClampTopRow();
  return topRow_ != old;
}

bool TextView::EnsureCaretVisible() {
  const Pos row = CaretRow();
  const Pos rows = VisibleRows();
  if (row < topRow_) return SetTopRow(row);
  if (row >= topRow_ + rows) return SetTopRow(row - rows + 1);
  return false;
}

bool TextView::ScrollToPos(Pos pos) {
  const Pos row = RowOfPos(Clamp(pos));
  if (row < topRow_ || row >= topRow_ + VisibleRows()) return SetTopRow(row);
  return false;
}

bool TextView::InView(Pos pos) const {
  const Pos row = RowOfPos(Clamp(pos));
  return row >= topRow_ && row < topRow_ + VisibleRows();
}

bool TextView::ShowInMiddle(Pos pos) { return SetTopRow(RowOfPos(Clamp(pos)) - VisibleRows() / 2); }

// ---- the wrap width

bool TextView::Layout(int cells) {
  const Pos caretRow = CaretRow();
  const bool caretShown = caretRow >= topRow_ && caretRow < topRow_ + shownRows_;
  bool repaint = false;
  if (cells != Width()) {
    const Pos top = RowCount() > 0 ? RowAt(topRow_).start : 0;
    SetWidth(cells);
    topRow_ = RowOfPos(top);
    repaint = true;
  }
  ClampTopRow();
  shownRows_ = VisibleRows();
  if (caretShown && EnsureCaretVisible()) repaint = true;
  return repaint;
}

Pos TextView::CaretPlaceInView() const { return std::clamp<Pos>(CaretRow() - topRow_, 0, VisibleRows() - 1); }

void TextView::RewrapKeeping(int cells, Pos caretPlace) {
  if (cells != Width()) SetWidth(cells);
  topRow_ = std::max<Pos>(0, CaretRow() - std::min<Pos>(caretPlace, VisibleRows() - 1));
  ClampTopRow();
  EnsureCaretVisible();
}

// ---- the rows

bool TextView::SetWidth(int cells) {
  try {
    layout_->SetWidth(std::max(1, cells));
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return false;
}

void TextView::PrepareEdit(const DocumentEdit& edit) {
  if (edit.rebuilt) {
    pendingLayout_ = LayoutOf(edit.text, edit.lines, Width(), edit.encoding);
    pendingText_ = edit.text;
  } else {
    pendingEdit_ = layout_->Prepare(*edit.changed, edit.start, edit.removed, edit.inserted);
  }
}

void TextView::CommitEdit() noexcept {
  if (pendingLayout_) {
    layout_ = std::move(pendingLayout_);
    text_ = pendingText_;
  } else if (pendingEdit_) {
    layout_->Commit(std::move(pendingEdit_));
  }
}

void TextView::AbandonEdit() noexcept {
  pendingLayout_.reset();
  pendingEdit_.reset();
}

bool TextView::NextCell(const Row& row, Pos pos, int cell, Cell* out) const {
  const GapBuffer& text = *text_;
  if (pos >= row.end || pos >= text.Length()) return false;
  out->pos = pos;
  out->cell = cell;
  out->emoji = false;
  if (layout_->encoding() == Encoding::Latin1) {
    const unsigned char b = text.At(pos);
    out->bytes = 1;
    out->codePoint = out->points[0] = b;
    out->count = 1;
    out->cells = b == '\t' ? TabCells(cell) : 1;
    return true;
  }
  // A printable ASCII character before another ASCII byte (or the row's end) is a character of
  // its own, one cell wide: no break rule joins two of them, and only CR LF joins ASCII. Most of
  // a screen of text goes this way, without the segmentation's tables.
  if (const unsigned char b = text.At(pos); b >= 0x20 && b < 0x7F && (pos + 1 >= row.end || text.At(pos + 1) < 0x80)) {
    out->bytes = 1;
    out->codePoint = out->points[0] = b;
    out->count = 1;
    out->cells = 1;
    return true;
  }
  // The row's end is a character boundary, so the character ends inside the row.
  const Pos end = ClusterEnd(text.View(), pos, row.end, &out->cells, &out->emoji, out->points, &out->count);
  out->bytes = int(end - pos);
  out->codePoint = out->points[0];
  if (out->codePoint == '\t') out->cells = TabCells(cell);
  return true;
}

int TextView::CellOfPos(const Row& row, Pos pos) const {
  int result = 0;
  ForEachCell(row, [&](const Cell& c) {
    if (c.pos + c.bytes > pos) {
      result = c.cell;
      return false;
    }
    result = c.cell + c.cells;
    return true;
  });
  return result;
}

Pos TextView::PosOfCell(const Row& row, int cell) const {
  Pos result = row.end;
  ForEachCell(row, [&](const Cell& c) {
    if (cell < c.cell + (c.cells + 1) / 2) {
      result = c.pos;
      return false;
    }
    return true;
  });
  return result;
}

}  // namespace nudax
