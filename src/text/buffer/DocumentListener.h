// What a view of a document (its wrap layout, for one) computes from the text, kept current by
// every change of the document in the document's own two steps, so that a change is made whole,
// with every view, or not at all.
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

class DocumentListener {
 public:
  // Readies what the view computes for the edit, without changing what it shows; may throw (a
  // failed allocation), and then has readied nothing. Commit or Abandon follows, before any other
  // call of the view or the document.
  virtual void PrepareEdit(const DocumentEdit& edit) = 0;
  // Puts the readied edit in place; cannot fail.
  virtual void CommitEdit() noexcept = 0;
  // Drops it: the document has kept the text as it was.
  virtual void AbandonEdit() noexcept = 0;
  // The document goes away before the view: the view must not reach it again.
  virtual void DocumentGone() noexcept = 0;

 protected:
  ~DocumentListener() = default;
};

}  // namespace nudax
