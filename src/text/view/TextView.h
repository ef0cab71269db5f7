// The view model of the editor control, with no toolkit: the document's lines wrapped at the
// view's width (the rows, and the characters of a row on the cell grid), where the caret and the
// selection are, the column Up and Down keep, the first row in view, and the key commands that
// move the caret or say what a key deletes or types. The widget in text/qt/ forwards its keys here
// and repaints what the answers say; tests drive a TextView directly.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "text/buffer/Document.h"
#include "text/buffer/DocumentListener.h"
#include "text/layout/WrapLayout.h"

namespace nudax {

// The rows follow every change of the document in its two steps (DocumentListener), so a change
// that runs out of memory leaves them as they were, with the text; once the change is complete,
// the caret and the selection follow it too.
class TextView : private DocumentListener {
 public:
  // Wraps the document at 80 cells; throws std::bad_alloc when memory runs out. A view whose
  // document has gone may only be given another one or destroyed.
  explicit TextView(Document* doc);
  ~TextView();
  TextView(const TextView&) = delete;
  TextView& operator=(const TextView&) = delete;

  // A new document is shown from its start, wrapped at the same width: caret, selection, goal
  // column and top row anew. When memory runs out this throws and the view is as it was.
  void SetDocument(Document* doc);
  Document& doc() const { return *doc_; }

  // How many rows the view shows, asked for whenever a command needs it (the widget's height
  // over its row height; a test gives a number).
  void SetRowsInView(std::function<Pos()> rows) { rowsInView_ = std::move(rows); }
  void SetRowsInView(Pos rows) {
    rowsInView_ = [rows] { return rows; };
  }
  Pos VisibleRows() const { return rowsInView_ ? std::max<Pos>(1, rowsInView_()) : 1; }

  // ---- the caret and the selection: [anchor, caret) or (caret, anchor]
  Pos Caret() const { return caret_; }
  Pos Anchor() const { return anchor_; }
  Pos SelStart() const { return std::min(anchor_, caret_); }
  Pos SelEnd() const { return std::max(anchor_, caret_); }
  Pos SelLength() const { return SelEnd() - SelStart(); }
  bool HasSelection() const { return caret_ != anchor_; }
  // A caret at a row break shows at the end of the earlier row.
  bool CaretAtEnd() const { return caretAtEnd_; }
  int GoalCell() const { return goalCell_; }
  Pos CaretRow() const { return RowOfPos(caret_, caretAtEnd_); }

  // What a command did, for the widget's repaint: a change of the selection repaints the rows in
  // view, a move without one only the caret's old and new places, a scroll everything.
  struct Moved {
    bool hadSelection = false;
    bool scrolled = false;
  };
  // Places anchor and caret (clamped to the text, a place inside a character moved to its end),
  // forgets the goal column and brings the caret into view. Does not end a typing group of the
  // undo history.
  Moved PlaceCaret(Pos anchor, Pos caret);
  // The same after ending the typing group: a selection set by a command or the mouse.
  Moved SetSelection(Pos anchor, Pos caret);
  // A caret move of a key or a click: with `extend` the anchor stays; `atEnd` shows a caret at a
  // row break at the end of the earlier row; `keepGoal` keeps the column of Up and Down.
  Moved MoveCaret(Pos pos, bool extend, bool atEnd = false, bool keepGoal = false);
  // The caret alone to where a drag has reached; false when it is already there.
  bool DragCaretTo(Pos pos, bool atEnd);

  // ---- the key commands
  enum class Move { Left, Right, WordLeft, WordRight, Up, Down, Home, End, PageUp, PageDown, DocStart, DocEnd };
  Moved RunMove(Move move, bool extend);
  Moved MoveByRows(Pos rows, bool extend);
  // Ctrl+A: everything selected.
  Moved SelectAll();

  // An edit a key asks for, which the widget makes through its one edit path: replace the bytes
  // [start, end) by `bytes`, caret after them. `closeGroup`: end the typing group first (a
  // selection removed is a step of its own).
  struct Edit {
    bool any = false;
    Pos start = 0;
    Pos end = 0;
    std::string bytes;
    EditKind kind = EditKind::Typing;
    bool closeGroup = false;
  };
  Edit DeleteBack(bool word) const;                                       // Backspace, Ctrl+Backspace
  Edit DeleteForward(bool word) const;                                    // Delete, Ctrl+Delete
  Edit LineEnd() const;                                                   // Enter
  Edit Typed(std::string bytes, EditKind kind = EditKind::Typing) const;  // over the selection

  // ---- the rows in view
  Pos TopRow() const { return topRow_; }
  Pos MaxTopRow() const;
  // Scrolls to a row, as far as the rows allow; true when the view moved.
  bool SetTopRow(Pos row);
  // Keeps the top row inside the rows after the text or the rows in view changed; true when it moved.
  bool ClampTopRow();
  // Scrolls as little as brings the caret's row into view.
  bool EnsureCaretVisible();
  // Scrolls so that the row showing pos is in view; the row of pos at the top when it is not.
  bool ScrollToPos(Pos pos);
  bool InView(Pos pos) const;
  bool ShowInMiddle(Pos pos);

  // ---- the wrap width, in cells. A caret in view before a new width (a resize, a new margin)
  // stays in view after it; one the user has scrolled away from does not pull the view back; the
  // row at the top keeps its first character at the top. True when the text was wrapped anew.
  bool Layout(int cells);
  // A new font size: the caret's row keeps its place in the view when it is in view, else comes
  // into view. CaretPlaceInView before the rows in view change, RewrapKeeping after.
  Pos CaretPlaceInView() const;
  void RewrapKeeping(int cells, Pos caretPlace);

  // ---- the rows: the document's lines wrapped at a width in cells (at least 1). A line breaks
  // after a space, and a word longer than the width at the cell where it stops fitting. Mapping
  // costs O(log n), and a row inside a line of many MB costs what the row holds.
  // The width alone, the rows in view left as they are (Layout keeps them); false when memory ran
  // out: the rows stay at the width they had.
  bool SetWidth(int cells);
  int Width() const { return layout_->Width(); }
  Pos RowCount() const { return layout_->RowCount(); }
  Row RowAt(Pos row) const { return layout_->RowAt(row); }
  // The row that shows pos; at a break between two rows of one line, `atEnd` picks the earlier row
  // (the caret after the last character of a row, as End puts it).
  Pos RowOfPos(Pos pos, bool atEnd = false) const { return layout_->RowOfPos(pos, atEnd); }
  // A character boundary of pos's line at or before pos, a few rows before it at most, and the
  // characters from the line's start to it (text/layout/WrapLayout.h).
  Pos CheckpointBefore(Pos pos, Pos* chars) const { return layout_->CheckpointBefore(Clamp(pos), chars); }
  // The characters of a row in order; `fn` returns false to stop.
  template <typename Fn>
  void ForEachCell(const Row& row, Fn fn) const;
  // The character of a row that starts at `pos` (a character boundary inside the row), `cell`
  // cells from the row's start; false at the row's end.
  bool NextCell(const Row& row, Pos pos, int cell, Cell* out) const;
  // The cell a position starts at in its row, and the character boundary nearest to a cell
  // (a click at the right half of a character goes after it).
  int CellOfPos(const Row& row, Pos pos) const;
  Pos PosOfCell(const Row& row, int cell) const;
  // Bytes of memory the rows hold, for the benchmark.
  std::size_t LayoutMemoryBytes() const { return layout_->MemoryBytes(); }

 private:
  Pos Clamp(Pos pos) const { return std::clamp<Pos>(pos, 0, doc_->Length()); }
  Pos BoundaryAtOrAfter(Pos pos) const;
  static std::unique_ptr<WrapLayout> LayoutOf(const GapBuffer* text, const LineIndex* lines, int width,
                                              Encoding encoding);

  // DocumentListener: the rows of an edit readied, then put in place or dropped.
  void PrepareEdit(const DocumentEdit& edit) override;
  void CommitEdit() noexcept override;
  void AbandonEdit() noexcept override;
  // After a change of the text: positions after it move with their text, positions inside the
  // removed bytes go to its start; the top row stays where the rows allow.
  void Changed(const DocumentChange& change) override;
  void DocumentGone() noexcept override { doc_ = nullptr; }

  Document* doc_;          // nullptr once it has gone
  const GapBuffer* text_;  // the document's bytes, which the rows are of
  std::unique_ptr<WrapLayout> layout_;
  // The edit readied: the layout's part of it, or for a text built anew a whole new layout.
  WrapLayout::PendingEdit pendingEdit_;
  std::unique_ptr<WrapLayout> pendingLayout_;
  const GapBuffer* pendingText_ = nullptr;
  std::function<Pos()> rowsInView_;
  Pos caret_ = 0;
  Pos anchor_ = 0;
  bool caretAtEnd_ = false;
  int goalCell_ = -1;  // the column Up and Down keep; -1: none yet
  Pos topRow_ = 0;
  Pos shownRows_ = 1;  // the rows in view at the last layout, to tell a resize's caret in view
};

template <typename Fn>
void TextView::ForEachCell(const Row& row, Fn fn) const {
  Cell c;
  Pos pos = row.start;
  int cell = 0;
  while (pos < row.end && NextCell(row, pos, cell, &c)) {
    if (!fn(c)) return;
    pos = c.pos + c.bytes;
    cell = c.cell + c.cells;
  }
}

}  // namespace nudax
