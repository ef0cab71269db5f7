// The document: a gap buffer and the structures computed from it, each kept current by every edit.
#include "text/Document.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

#include "base/Utf8.h"
#include "text/Cells.h"
#include "text/CharMoves.h"
#include "text/CharOffsets.h"
#include "text/Columns.h"
#include "text/GapBuffer.h"
#include "text/LineIndex.h"
#include "text/UndoHistory.h"
#include "text/Utf8Validity.h"
#include "text/WrapLayout.h"

namespace nudax::text {
namespace {

// An edit this large is followed by indexing the whole text again, in parallel, rather than piece
// by piece.
constexpr Pos kRebuildBytes = Pos(4) << 20;

// Everything computed from a text alone, built aside so that the old structures stay in place
// until all the new ones are made.
struct Built {
  std::unique_ptr<LineIndex> lines;
  Utf8Validity validity;
  std::unique_ptr<CharOffsets> offsets;
  std::unique_ptr<WrapLayout> layout;
  Encoding encoding = Encoding::Utf8;
};

Built BuildFor(const GapBuffer* text, int width) {
  Built b;
  b.lines = std::make_unique<LineIndex>(text);
  b.validity.Build(*text);
  b.encoding = b.validity.Valid() ? Encoding::Utf8 : Encoding::Latin1;
  b.offsets = std::make_unique<CharOffsets>(text);
  b.layout = std::make_unique<WrapLayout>(text, b.lines.get(), WrapLayout::Tuning(), width, b.encoding);
  return b;
}

// The text an undo or redo step leaves, as one replacement of the text as it stands: from the
// smallest start of the step's edits to the shortest end any of them left alone. One replacement
// is made whole or not at all, where the edits one by one could stop half-way.
struct StepChange {
  Pos start = 0;
  std::string removed;
  std::string inserted;
};

StepChange OneChange(const GapBuffer& text, const std::vector<UndoHistory::Edit>& edits, bool undo) {
  // The edits as they are made now: an undo's reverted last first.
  struct Made {
    Pos start;
    std::string_view removed, inserted;
  };
  std::vector<Made> made;
  made.reserve(edits.size());
  if (undo) {
    for (auto it = edits.rbegin(); it != edits.rend(); ++it)
      made.push_back({it->start, it->inserted, it->removed});
  } else {
    for (const UndoHistory::Edit& e : edits) made.push_back({e.start, e.removed, e.inserted});
  }
  Pos length = text.Length();
  Pos lo = length, tail = length;
  for (const Made& m : made) {
    lo = std::min(lo, m.start);
    tail = std::min(tail, length - m.start - Pos(m.removed.size()));
    length += Pos(m.inserted.size()) - Pos(m.removed.size());
  }
  StepChange c;
  c.start = lo;
  c.removed = text.Substr(lo, text.Length() - tail - lo);
  c.inserted = c.removed;
  for (const Made& m : made)
    c.inserted.replace(std::size_t(m.start - lo), m.removed.size(), m.inserted);
  return c;
}

}  // namespace

struct Document::Impl {
  std::unique_ptr<GapBuffer> text = std::make_unique<GapBuffer>();
  std::unique_ptr<LineIndex> lines;
  Utf8Validity validity;
  std::unique_ptr<CharOffsets> offsets;
  std::unique_ptr<WrapLayout> layout;
  Encoding encoding = Encoding::Utf8;
  UndoHistory history;
  std::unique_ptr<GapBuffer> loading;  // what a load has read so far, shown once it finishes
  std::function<void(const Change&)> listener;

  Impl() {
    Built b = BuildFor(text.get(), 80);
    Put(b);
  }

  TextRef Ref() const { return {text->View(), encoding}; }

  void Notify(Pos start, Pos removed, Pos inserted) {
    if (listener) listener({start, removed, inserted});
  }

  void Put(Built& b) noexcept {
    lines.swap(b.lines);
    validity = b.validity;
    offsets.swap(b.offsets);
    layout.swap(b.layout);
    encoding = b.encoding;
  }

  // A whole new text with its structures, for a load, a large whole-text set and Clear: made aside,
  // then put in place at once; the history is the caller's. `fresh` receives the old text, so that
  // a view of it stays valid until the caller lets it go; when this throws, it is as it was.
  void PutText(std::unique_ptr<GapBuffer>& fresh) {
    Built b = BuildFor(fresh.get(), layout->Width());
    text.swap(fresh);
    Put(b);
    loading.reset();
  }

  // An edit of the bytes made ready: the text already holds it, the structures are ready to take
  // it without allocating.
  struct Ready {
    Pos start = 0, removed = 0, inserted = 0;
    bool rebuilt = false;
    Built built;
    Pos bad = 0;
    LineIndex::Pending lines;
    CharOffsets::Pending offsets;
    WrapLayout::PendingEdit layout;
  };

  // Replaces the bytes [start, start + removed.size()) by `inserted` in the text and readies every
  // structure for it; when that runs out of memory (it throws) the text is put back and nothing
  // has changed. Commit must follow at once.
  void Prepare(Ready& r, Pos start, std::string_view removed, std::string_view inserted) {
    const Pos removedLen = Pos(removed.size());
    const Pos insertedLen = Pos(inserted.size());
    const Pos oldLength = text->Length();
    // With the room there, the replacement and its reversal cannot fail.
    text->Reserve(oldLength + insertedLen - removedLen);
    text->Replace(start, removedLen, inserted);
    r.start = start;
    r.removed = removedLen;
    r.inserted = insertedLen;
    try {
      if (removedLen + insertedLen > std::max(kRebuildBytes, oldLength / 2)) {
        r.rebuilt = true;
        r.built = BuildFor(text.get(), layout->Width());
        return;
      }
      r.bad = validity.BadAfter(*text, start, removed, insertedLen);
      if ((r.bad == 0) != validity.Valid()) {
        // The encoding changes, so every character is measured anew.
        r.rebuilt = true;
        r.built = BuildFor(text.get(), layout->Width());
        return;
      }
      r.lines = lines->Prepare(start, removed, insertedLen);
      r.offsets = offsets->Prepare(start, removed, insertedLen);
      r.layout = layout->Prepare(r.lines.changed, start, removedLen, insertedLen);
    } catch (...) {
      text->Replace(start, insertedLen, removed);
      throw;
    }
  }

  void Commit(Ready& r) noexcept {
    if (r.rebuilt) {
      Put(r.built);
      return;
    }
    validity.SetBadBytes(r.bad);
    lines->Commit(r.lines);
    offsets->Commit(r.offsets);
    layout->Commit(std::move(r.layout));
  }

  // An undo or redo of the step `edits`; true when it was made.
  bool Step(const std::vector<UndoHistory::Edit>* edits, bool undo, Pos* caret) {
    if (!edits) {
      history.CloseGroup();
      return false;
    }
    StepChange c = OneChange(*text, *edits, undo);
    Ready r;
    Prepare(r, c.start, c.removed, c.inserted);
    if (undo) {
      history.SteppedBack();
    } else {
      history.SteppedForward();
    }
    Commit(r);
    // The caret after the text the step's first edit (for an undo, the last reverted) restored.
    if (caret) {
      const UndoHistory::Edit& e = undo ? edits->front() : edits->back();
      *caret = e.start + Pos(undo ? e.removed.size() : e.inserted.size());
    }
    Notify(c.start, Pos(c.removed.size()), Pos(c.inserted.size()));
    return true;
  }
};

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;

std::string_view Document::Text() { return impl_->text->Text(); }
Pos Document::Length() const { return impl_->text->Length(); }
std::string Document::Substr(Pos start, Pos length) const {
  return impl_->text->Substr(start, length);
}

unsigned char Document::ByteAt(Pos pos) const {
  return pos >= 0 && pos < Length() ? impl_->text->At(pos) : 0;
}

Encoding Document::encoding() const { return impl_->encoding; }

void Document::SetText(std::string_view text) {
  Impl& d = *impl_;
  const Pos oldLength = d.text->Length();
  if (oldLength > kUndoLimit || Pos(text.size()) > kUndoLimit) {
    // A view of the old text stays valid until the new one is in place.
    auto fresh = std::make_unique<GapBuffer>();
    fresh->Assign(text);
    d.PutText(fresh);
    d.history.Reset(false);
    d.Notify(0, oldLength, Pos(text.size()));
    return;
  }
  Replace(0, oldLength, text, EditKind::Command);
}

void Document::TakeText(std::string&& text) {
  Impl& d = *impl_;
  const Pos oldLength = d.text->Length();
  const Pos newLength = Pos(text.size());
  // Within the undo limit the history keeps a copy anyway.
  if (oldLength <= kUndoLimit && newLength <= kUndoLimit) {
    Replace(0, oldLength, text, EditKind::Command);
    return;
  }
  auto fresh = std::make_unique<GapBuffer>();
  fresh->Adopt(std::move(text));
  try {
    d.PutText(fresh);
  } catch (...) {
    text = fresh->Release();  // takes the storage back: allocates nothing
    throw;
  }
  d.history.Reset(false);
  d.Notify(0, oldLength, newLength);
}

void Document::Reserve(Pos size) {
  Impl& d = *impl_;
  if (!d.loading) d.loading = std::make_unique<GapBuffer>();
  d.loading->Reserve(size);
}

void Document::Append(std::string_view piece) {
  Impl& d = *impl_;
  if (!d.loading) d.loading = std::make_unique<GapBuffer>();
  d.loading->Append(piece);
}

char* Document::LoadRoom(Pos n) {
  Impl& d = *impl_;
  if (!d.loading) d.loading = std::make_unique<GapBuffer>();
  return d.loading->AppendRoom(n);
}

void Document::LoadAdded(Pos got) {
  if (impl_->loading) impl_->loading->Appended(got);
}

void Document::FinishLoad() {
  Impl& d = *impl_;
  const Pos oldLength = d.text->Length();
  // A load that cannot finish is dropped, and its memory with it; the text stays as it was.
  std::unique_ptr<GapBuffer> loaded = d.loading ? std::move(d.loading) : std::make_unique<GapBuffer>();
  d.PutText(loaded);
  d.history.Reset(true);
  d.Notify(0, oldLength, d.text->Length());
}

void Document::Clear() {
  Impl& d = *impl_;
  const Pos oldLength = d.text->Length();
  auto empty = std::make_unique<GapBuffer>();
  d.PutText(empty);
  d.history.Reset(true);
  d.Notify(0, oldLength, 0);
}

void Document::Replace(Pos start, Pos length, std::string_view text, EditKind kind) {
  Impl& d = *impl_;
  start = std::clamp<Pos>(start, 0, d.text->Length());
  length = std::clamp<Pos>(length, 0, d.text->Length() - start);
  if (length == 0 && text.empty()) return;
  // A view of the document's own bytes would move under the edit.
  std::string own;
  if (!text.empty() && d.text->Holds(text.data())) {
    own.assign(text);
    text = own;
  }
  // The record first: its copy of the removed bytes serves the edit too.
  UndoHistory::Pending record = d.history.Prepare(start, d.text->Substr(start, length), text, kind);
  Impl::Ready r;
  d.Prepare(r, start, record.edit.removed, text);
  d.Commit(r);
  // The history before the listener, so that it sees what can be undone.
  d.history.Commit(record);
  d.Notify(start, length, Pos(text.size()));
}

bool Document::Undo(Pos* caret) { return impl_->Step(impl_->history.BackStep(), true, caret); }

bool Document::Redo(Pos* caret) { return impl_->Step(impl_->history.ForwardStep(), false, caret); }

bool Document::CanUndo() const { return impl_->history.CanUndo(); }
bool Document::CanRedo() const { return impl_->history.CanRedo(); }
void Document::CloseUndoGroup() { impl_->history.CloseGroup(); }
void Document::SetSavePoint() { impl_->history.SetSavePoint(); }
bool Document::AtSavePoint() const { return impl_->history.AtSavePoint(); }

Pos Document::LineCount() const { return impl_->lines->LineCount(); }
Pos Document::LineStart(Pos line) const { return impl_->lines->LineStart(line); }
Pos Document::LineEnd(Pos line) const { return impl_->lines->LineEnd(line); }
Pos Document::LineOfPos(Pos pos) const { return impl_->lines->LineOfPos(pos); }
bool Document::HasCrLf() const { return impl_->lines->HasCrLf(); }
bool Document::HasLoneLf() const { return impl_->lines->HasLoneLf(); }
bool Document::HasLoneCr() const { return impl_->lines->HasLoneCr(); }

Pos Document::NextCharPos(Pos pos) const { return text::NextCharPos(impl_->Ref(), pos); }
Pos Document::PrevCharPos(Pos pos) const { return text::PrevCharPos(impl_->Ref(), pos); }
Pos Document::CharBoundaryAtOrBefore(Pos pos) const {
  return text::CharBoundaryAtOrBefore(impl_->Ref(), pos);
}
Pos Document::NextWordPos(Pos pos) const { return text::NextWordPos(impl_->Ref(), pos); }
Pos Document::PrevWordPos(Pos pos) const { return text::PrevWordPos(impl_->Ref(), pos); }
void Document::WordAt(Pos pos, Pos* start, Pos* end) const {
  text::WordAt(impl_->Ref(), pos, start, end);
}
Pos Document::CharsBetween(Pos from, Pos to) const {
  return text::CountChars(impl_->Ref(), std::clamp<Pos>(from, 0, Length()), std::clamp<Pos>(to, 0, Length()));
}

Pos Document::CharCount() const {
  return impl_->encoding == Encoding::Latin1 ? Length() : impl_->offsets->TotalUnits();
}

Pos Document::CharIndexOfPos(Pos pos) const {
  const Impl& d = *impl_;
  pos = std::clamp<Pos>(pos, 0, Length());
  if (d.encoding == Encoding::Latin1) return pos;
  // Inside a sequence: the units of the code points before it.
  while (pos > 0 && pos < Length() && IsUtf8Continuation(d.text->At(pos))) --pos;
  return d.offsets->UnitsBefore(pos);
}

Pos Document::PosOfCharIndex(Pos index) const {
  const Impl& d = *impl_;
  if (index <= 0) return 0;
  if (d.encoding == Encoding::Latin1) return std::min(index, Length());
  return d.offsets->PosOfUnit(index);
}

bool Document::SetWidth(int cells) {
  try {
    impl_->layout->SetWidth(std::max(1, cells));
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return false;
}

int Document::Width() const { return impl_->layout->Width(); }
Pos Document::RowCount() const { return impl_->layout->RowCount(); }
Row Document::RowAt(Pos row) const { return impl_->layout->RowAt(row); }
Pos Document::RowOfPos(Pos pos, bool atEnd) const { return impl_->layout->RowOfPos(pos, atEnd); }

bool Document::NextCell(const Row& row, Pos pos, int cell, Cell* out) const {
  const Impl& d = *impl_;
  if (pos >= row.end || pos >= d.text->Length()) return false;
  out->pos = pos;
  out->cell = cell;
  out->emoji = false;
  if (d.encoding == Encoding::Latin1) {
    const unsigned char b = d.text->At(pos);
    out->bytes = 1;
    out->codePoint = out->points[0] = b;
    out->count = 1;
    out->cells = b == '\t' ? TabCells(cell) : 1;
    return true;
  }
  // The row's end is a character boundary, so the character ends inside the row.
  const Pos end = ClusterEnd(d.text->View(), pos, row.end, &out->cells, &out->emoji, out->points,
                             &out->count);
  out->bytes = int(end - pos);
  out->codePoint = out->points[0];
  if (out->codePoint == '\t') out->cells = TabCells(cell);
  return true;
}

int Document::CellOfPos(const Row& row, Pos pos) const {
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

Pos Document::PosOfCell(const Row& row, int cell) const {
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

std::size_t Document::IndexMemoryBytes() const {
  return impl_->lines->MemoryBytes() + impl_->layout->MemoryBytes() + impl_->offsets->MemoryBytes();
}

void Document::SetChangeListener(std::function<void(const Change&)> listener) {
  impl_->listener = std::move(listener);
}

}  // namespace nudax::text
