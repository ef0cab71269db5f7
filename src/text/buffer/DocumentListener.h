// The one way a change of a document reaches what follows it (a view's rows and caret, the widget
// that shows them): every change in the document's own two steps, so that a change is made whole,
// with every view, or not at all, and then once more when it is complete.
#pragma once

#include "text/buffer/GapBuffer.h"
#include "text/buffer/LineIndex.h"
#include "text/buffer/TextTypes.h"

namespace nudax {

// A change of the text as a view follows it. The text already holds the change when Prepare sees
// it. Either the document made the change piece by piece (`changed` is the lines it replaced; the
// line index has not taken it yet), or it built its structures anew (a load, Clear, a whole-text
// set, a large edit, a change of encoding): then `text` and `lines` may be other objects than
// before, and are the ones the document holds once the change is committed.
struct DocumentEdit {
  const GapBuffer* text = nullptr;
  const LineIndex* lines = nullptr;
  Encoding encoding = Encoding::Utf8;
  bool rebuilt = false;
  // When not rebuilt: the bytes [start, start + removed) became `inserted` bytes.
  Pos start = 0;
  Pos removed = 0;
  Pos inserted = 0;
  const LineIndex::LinesChanged* changed = nullptr;
};

// A complete change: the bytes [start, start + removed) of the text before it are `inserted` bytes
// now. A step of undo or redo is one change, from the first byte any of its edits touched to the last.
struct DocumentChange {
  Pos start = 0;
  Pos removed = 0;
  Pos inserted = 0;
};

// Every change (an edit, a whole-text set, a load, Clear, undo and redo) reaches each listener of
// the document in this order:
//   1. PrepareEdit on each listener, in the order they were added. When one throws, those readied
//      before it hear AbandonEdit, the last readied first, and the change is not made: nothing
//      more is called.
//   2. CommitEdit on each, in the order added, as the document puts the change in place.
//   3. The document's undo history takes the change.
//   4. Changed on each, in the order added, with the text, its indexes, the history and every
//      listener's rows holding the change. Each hears it even when one before it throws; the
//      first exception comes out of the change, which is complete.
// A view adds itself when it is made or given the document, and the widget that shows it after
// it: the view's caret and selection follow a change before the widget repaints for it.
class DocumentListener {
 public:
  // Readies what the listener computes for the edit, without changing what it shows; may throw (a
  // failed allocation), and then has readied nothing.
  virtual void PrepareEdit(const DocumentEdit& edit) = 0;
  // Puts the readied edit in place; cannot fail.
  virtual void CommitEdit() noexcept = 0;
  // Drops it: the document has kept the text as it was.
  virtual void AbandonEdit() noexcept = 0;
  // The change is complete.
  virtual void Changed(const DocumentChange& change) = 0;
  // The document goes away before the listener: the listener must not reach it again.
  virtual void DocumentGone() noexcept = 0;

 protected:
  ~DocumentListener() = default;
};

}  // namespace nudax
