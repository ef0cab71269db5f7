// The document: a gap buffer and the structures computed from it, each kept current by every edit.
#include "text/Document.h"

#include <algorithm>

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

}  // namespace

struct Document::Impl {
  GapBuffer text;
  LineIndex lines{&text};
  Utf8Validity validity;
  CharOffsets offsets{&text};
  WrapLayout layout{&text, &lines};
  UndoHistory history;
  Encoding encoding = Encoding::Utf8;
  std::function<void(const Change&)> listener;

  TextRef Ref() const { return {text.View(), encoding}; }

  void Notify(Pos start, Pos removed, Pos inserted) {
    if (listener) listener({start, removed, inserted});
  }

  void RebuildAll() {
    lines.Build();
    validity.Build(text);
    offsets.Build();
    encoding = validity.Valid() ? Encoding::Utf8 : Encoding::Latin1;
    layout.Rebuild(layout.Width(), encoding);
  }

  // The one path every change of bytes takes; the caller records undo and notifies.
  void Apply(Pos start, std::string_view removed, std::string_view inserted) {
    const Pos removedLen = Pos(removed.size());
    const Pos insertedLen = Pos(inserted.size());
    const Pos oldLength = text.Length();
    text.Replace(start, removedLen, inserted);
    if (removedLen + insertedLen > std::max(kRebuildBytes, oldLength / 2)) {
      RebuildAll();
    } else {
      const LineIndex::LinesChanged changed = lines.Update(start, removed, insertedLen);
      validity.Update(text, start, removed, insertedLen);
      offsets.Update(start, removed, insertedLen);
      const Encoding now = validity.Valid() ? Encoding::Utf8 : Encoding::Latin1;
      if (now != encoding) {
        // Every character is measured anew.
        encoding = now;
        layout.Rebuild(layout.Width(), encoding);
      } else {
        layout.Update(changed, start, removedLen, insertedLen);
      }
    }
  }

  void ApplyAndNotify(Pos start, std::string_view removed, std::string_view inserted) {
    Apply(start, removed, inserted);
    Notify(start, Pos(removed.size()), Pos(inserted.size()));
  }
};

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;

std::string_view Document::Text() { return impl_->text.Text(); }
Pos Document::Length() const { return impl_->text.Length(); }
std::string Document::Substr(Pos start, Pos length) const {
  return impl_->text.Substr(start, length);
}

unsigned char Document::ByteAt(Pos pos) const {
  return pos >= 0 && pos < Length() ? impl_->text.At(pos) : 0;
}

Encoding Document::encoding() const { return impl_->encoding; }

void Document::SetText(std::string_view text) {
  Impl& d = *impl_;
  const Pos oldLength = d.text.Length();
  if (oldLength > kUndoLimit || Pos(text.size()) > kUndoLimit) {
    if (!text.empty() && d.text.Holds(text.data())) {
      const std::string own(text);
      SetText(own);
      return;
    }
    d.text.Assign(text);
    d.RebuildAll();
    d.history.Reset(false);
    d.Notify(0, oldLength, Pos(text.size()));
    return;
  }
  Replace(0, oldLength, text, EditKind::Command);
}

void Document::Reserve(Pos size) { impl_->text.Reserve(size); }
void Document::Append(std::string_view piece) { impl_->text.Append(piece); }

void Document::FinishLoad() {
  Impl& d = *impl_;
  d.RebuildAll();
  d.history.Reset(true);
  d.Notify(0, 0, d.text.Length());
}

void Document::Clear() {
  Impl& d = *impl_;
  const Pos oldLength = d.text.Length();
  d.text.Clear();
  d.RebuildAll();
  d.history.Reset(true);
  d.Notify(0, oldLength, 0);
}

void Document::Replace(Pos start, Pos length, std::string_view text, EditKind kind) {
  Impl& d = *impl_;
  start = std::clamp<Pos>(start, 0, d.text.Length());
  length = std::clamp<Pos>(length, 0, d.text.Length() - start);
  if (length == 0 && text.empty()) return;
  // A view of the document's own bytes would move under the edit.
  std::string own;
  if (!text.empty() && d.text.Holds(text.data())) {
    own.assign(text);
    text = own;
  }
  std::string removed = d.text.Substr(start, length);
  d.Apply(start, removed, text);
  // The history before the listener, so that it sees what can be undone.
  d.history.Record(start, std::move(removed), text, kind);
  d.Notify(start, length, Pos(text.size()));
}

bool Document::Undo(Pos* caret) {
  Impl& d = *impl_;
  const std::vector<UndoHistory::Edit>* step = d.history.StepBack();
  if (!step) return false;
  Pos at = 0;
  for (auto it = step->rbegin(); it != step->rend(); ++it) {
    d.ApplyAndNotify(it->start, d.text.Substr(it->start, Pos(it->inserted.size())), it->removed);
    at = it->start + Pos(it->removed.size());
  }
  if (caret) *caret = at;
  return true;
}

bool Document::Redo(Pos* caret) {
  Impl& d = *impl_;
  const std::vector<UndoHistory::Edit>* step = d.history.StepForward();
  if (!step) return false;
  Pos at = 0;
  for (const UndoHistory::Edit& e : *step) {
    d.ApplyAndNotify(e.start, e.removed, e.inserted);
    at = e.start + Pos(e.inserted.size());
  }
  if (caret) *caret = at;
  return true;
}

bool Document::CanUndo() const { return impl_->history.CanUndo(); }
bool Document::CanRedo() const { return impl_->history.CanRedo(); }
void Document::CloseUndoGroup() { impl_->history.CloseGroup(); }
void Document::SetSavePoint() { impl_->history.SetSavePoint(); }
bool Document::AtSavePoint() const { return impl_->history.AtSavePoint(); }

Pos Document::LineCount() const { return impl_->lines.LineCount(); }
Pos Document::LineStart(Pos line) const { return impl_->lines.LineStart(line); }
Pos Document::LineEnd(Pos line) const { return impl_->lines.LineEnd(line); }
Pos Document::LineOfPos(Pos pos) const { return impl_->lines.LineOfPos(pos); }
bool Document::HasCrLf() const { return impl_->lines.HasCrLf(); }
bool Document::HasLoneLf() const { return impl_->lines.HasLoneLf(); }
bool Document::HasLoneCr() const { return impl_->lines.HasLoneCr(); }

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
  return impl_->encoding == Encoding::Latin1 ? Length() : impl_->offsets.TotalUnits();
}

Pos Document::CharIndexOfPos(Pos pos) const {
  const Impl& d = *impl_;
  pos = std::clamp<Pos>(pos, 0, Length());
  if (d.encoding == Encoding::Latin1) return pos;
  // Inside a sequence: the units of the code points before it.
  while (pos > 0 && pos < Length() && IsUtf8Continuation(d.text.At(pos))) --pos;
  return d.offsets.UnitsBefore(pos);
}

Pos Document::PosOfCharIndex(Pos index) const {
  const Impl& d = *impl_;
  if (index <= 0) return 0;
  if (d.encoding == Encoding::Latin1) return std::min(index, Length());
  return d.offsets.PosOfUnit(index);
}

void Document::SetWidth(int cells) {
  Impl& d = *impl_;
  cells = std::max(1, cells);
  if (cells == d.layout.Width()) return;
  d.layout.SetWidth(cells);
}

int Document::Width() const { return impl_->layout.Width(); }
Pos Document::RowCount() const { return impl_->layout.RowCount(); }
Row Document::RowAt(Pos row) const { return impl_->layout.RowAt(row); }
Pos Document::RowOfPos(Pos pos, bool atEnd) const { return impl_->layout.RowOfPos(pos, atEnd); }

bool Document::NextCell(const Row& row, Pos pos, int cell, Cell* out) const {
  const Impl& d = *impl_;
  if (pos >= row.end || pos >= d.text.Length()) return false;
  out->pos = pos;
  out->cell = cell;
  out->emoji = false;
  if (d.encoding == Encoding::Latin1) {
    const unsigned char b = d.text.At(pos);
    out->bytes = 1;
    out->codePoint = out->points[0] = b;
    out->count = 1;
    out->cells = b == '\t' ? TabCells(cell) : 1;
    return true;
  }
  // The row's end is a character boundary, so the character ends inside the row.
  const Pos end = ClusterEnd(d.text.View(), pos, row.end, &out->cells, &out->emoji, out->points,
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
  return impl_->lines.MemoryBytes() + impl_->layout.MemoryBytes() + impl_->offsets.MemoryBytes();
}

void Document::SetChangeListener(std::function<void(const Change&)> listener) {
  impl_->listener = std::move(listener);
}

}  // namespace nudax::text
