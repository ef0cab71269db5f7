// The document: a gap buffer and the structures computed from it, each kept current by every edit.
#include "text/buffer/Document.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/Utf8.h"
#include "text/buffer/CharMoves.h"
#include "text/buffer/CharOffsets.h"
#include "text/buffer/DocumentListener.h"
#include "text/buffer/GapBuffer.h"
#include "text/buffer/LineIndex.h"
#include "text/buffer/UndoHistory.h"
#include "text/buffer/Utf8Validity.h"

namespace nudax {
namespace {

// An edit this large is followed by indexing the whole text again, in parallel, rather than piece
// by piece.
constexpr Pos kRebuildBytes = Pos(4) << 20;

// Everything the document computes from a text, built aside so that the old structures stay in
// place until all the new ones are made (the views' layouts among them).
struct Built {
  std::unique_ptr<LineIndex> lines;
  Utf8Validity validity;
  std::unique_ptr<CharOffsets> offsets;
  Encoding encoding = Encoding::Utf8;
};

Built BuildFor(const GapBuffer* text) {
  Built b;
  b.lines = std::make_unique<LineIndex>(text);
  b.validity.Build(*text);
  b.encoding = b.validity.Valid() ? Encoding::Utf8 : Encoding::Latin1;
  b.offsets = std::make_unique<CharOffsets>(text);
  return b;
}

// What the views see of a text built anew: the new text and line index, once committed.
DocumentEdit RebuiltEdit(const GapBuffer* text, const Built& b) {
  DocumentEdit e;
  e.text = text;
  e.lines = b.lines.get();
  e.encoding = b.encoding;
  e.rebuilt = true;
  return e;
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
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) made.push_back({it->start, it->inserted, it->removed});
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
  for (const Made& m : made) c.inserted.replace(std::size_t(m.start - lo), m.removed.size(), m.inserted);
  return c;
}

}  // namespace

struct Document::Impl {
  std::unique_ptr<GapBuffer> text = std::make_unique<GapBuffer>();
  std::unique_ptr<LineIndex> lines;
  Utf8Validity validity;
  std::unique_ptr<CharOffsets> offsets;
  Encoding encoding = Encoding::Utf8;
  UndoHistory history;
  Pos wholeStepBytes = kWholeStepBytes;
  Pos droppedSteps = 0;                // let go since the last TakeDroppedUndoSteps
  std::unique_ptr<GapBuffer> loading;  // what a load has read so far, shown once it finishes
  std::vector<DocumentListener*> views;

  Impl() {
    views.reserve(kListenerRoom);
    Built b = BuildFor(text.get());
    Put(b);
  }

  TextRef Ref() const { return {text->View(), encoding}; }

  // The change is complete: every listener hears it, in the order added, whatever one before it
  // throws; the first exception comes out after the last has heard it.
  void Notify(Pos start, Pos removed, Pos inserted) {
    const DocumentChange change{start, removed, inserted};
    std::exception_ptr failed;
    // A listener may remove itself or another while it hears the change.
    for (std::size_t i = 0; i < views.size(); ++i) {
      DocumentListener* v = views[i];
      try {
        v->Changed(change);
      } catch (...) {
        if (!failed) failed = std::current_exception();
      }
      if (i < views.size() && views[i] != v) --i;
    }
    if (failed) std::rethrow_exception(failed);
  }

  void Put(Built& b) noexcept {
    lines.swap(b.lines);
    validity = b.validity;
    offsets.swap(b.offsets);
    encoding = b.encoding;
  }

  // Readies every view for an edit; when one cannot, those readied drop it again and this throws.
  void PrepareViews(const DocumentEdit& edit) {
    std::size_t ready = 0;
    try {
      for (; ready < views.size(); ++ready) views[ready]->PrepareEdit(edit);
    } catch (...) {
      while (ready > 0) views[--ready]->AbandonEdit();
      throw;
    }
  }

  void CommitViews() noexcept {
    for (DocumentListener* v : views) v->CommitEdit();
  }

  // Makes a change that is all or nothing; when it runs out of memory, lets go of the oldest large
  // step of the history among the steps applied but the last `inUse`, and tries again. What is let
  // go is counted even when the change fails in the end: it is gone.
  template <typename Make>
  void WithRoom(std::size_t inUse, Make make) {
    for (;;) {
      try {
        make();
        return;
      } catch (const std::bad_alloc&) {
        const std::size_t done = history.Done();
        const std::size_t dropped = done > inUse ? history.DropOldestLarge(done - inUse) : 0;
        if (dropped == 0) throw;
        droppedSteps += Pos(dropped);
      }
    }
  }

  // A whole new text in place of the old, as one undo step that keeps the old text's storage: the
  // room for the step and the new text's structures are made first, then the two texts change
  // places without allocating. When this throws, `fresh` and everything else are as they were.
  void PutWhole(std::unique_ptr<GapBuffer>& fresh) {
    history.PrepareWhole();
    Built b = BuildFor(fresh.get());
    PrepareViews(RebuiltEdit(fresh.get(), b));
    text.swap(fresh);
    Put(b);
    CommitViews();
    history.CommitWhole(std::move(fresh));
  }

  // A whole new text with its structures, for a load and Clear: made aside,
  // then put in place at once; the history is the caller's. `fresh` receives the old text, so that
  // a view of it stays valid until the caller lets it go; when this throws, it is as it was.
  void PutText(std::unique_ptr<GapBuffer>& fresh) {
    Built b = BuildFor(fresh.get());
    PrepareViews(RebuiltEdit(fresh.get(), b));
    text.swap(fresh);
    Put(b);
    CommitViews();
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
  };

  // Replaces the bytes [start, start + removed.size()) by `inserted` in the text and readies every
  // structure and every view for it; when that runs out of memory (it throws) the text is put back
  // and nothing has changed. Commit must follow at once.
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
      // A large edit, or one that changes the encoding (every character is measured anew), builds
      // everything again.
      r.rebuilt = removedLen + insertedLen > std::max(kRebuildBytes, oldLength / 2);
      if (!r.rebuilt) {
        r.bad = validity.BadAfter(*text, start, removed, insertedLen);
        r.rebuilt = (r.bad == 0) != validity.Valid();
      }
      if (r.rebuilt) {
        r.built = BuildFor(text.get());
        PrepareViews(RebuiltEdit(text.get(), r.built));
        return;
      }
      r.lines = lines->Prepare(start, removed, insertedLen);
      r.offsets = offsets->Prepare(start, removed, insertedLen);
      DocumentEdit e;
      e.text = text.get();
      e.lines = lines.get();
      e.encoding = encoding;
      e.start = start;
      e.removed = removedLen;
      e.inserted = insertedLen;
      e.changed = &r.lines.changed;
      PrepareViews(e);
    } catch (...) {
      text->Replace(start, insertedLen, removed);
      throw;
    }
  }

  void Commit(Ready& r) noexcept {
    if (r.rebuilt) {
      Put(r.built);
    } else {
      validity.SetBadBytes(r.bad);
      lines->Commit(r.lines);
      offsets->Commit(r.offsets);
    }
    CommitViews();
  }

  // An undo or redo of the step before or after the history's place; true when it was made.
  bool Step(bool undo, Pos* caret) {
    if (!(undo ? history.BackStep() : history.ForwardStep())) {
      history.CloseGroup();
      return false;
    }
    DocumentChange change{};
    Pos at = 0;
    // The step in use stays whatever is let go for room.
    WithRoom(undo ? 1 : 0, [&] { change = MakeStep(undo, &at); });
    if (caret) *caret = at;
    Notify(change.start, change.removed, change.inserted);
    return true;
  }

  DocumentChange MakeStep(bool undo, Pos* caret) {
    UndoHistory::Step& step = *(undo ? history.BackStep() : history.ForwardStep());
    auto stepped = [&] {
      if (undo) {
        history.SteppedBack();
      } else {
        history.SteppedForward();
      }
    };
    if (step.whole) {
      // The text the step holds and the text as it stands change places: the caret goes to the
      // end of the text put back, as after the edit of the whole text it stands for.
      const Pos oldLength = text->Length();
      Built b = BuildFor(step.whole.get());
      PrepareViews(RebuiltEdit(step.whole.get(), b));
      text.swap(step.whole);
      Put(b);
      stepped();
      CommitViews();
      *caret = text->Length();
      return {0, oldLength, text->Length()};
    }
    const std::vector<UndoHistory::Edit>& edits = step.edits;
    StepChange c = OneChange(*text, edits, undo);
    Ready r;
    Prepare(r, c.start, c.removed, c.inserted);
    stepped();
    Commit(r);
    // The caret after the text the step's first edit (for an undo, the last reverted) restored.
    const UndoHistory::Edit& e = undo ? edits.front() : edits.back();
    *caret = e.start + Pos(undo ? e.removed.size() : e.inserted.size());
    return {c.start, Pos(c.removed.size()), Pos(c.inserted.size())};
  }
};

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() {
  for (DocumentListener* v : impl_->views) v->DocumentGone();
}

std::string_view Document::Text() { return impl_->text->Text(); }
Pos Document::Length() const { return impl_->text->Length(); }
std::string Document::Substr(Pos start, Pos length) const { return impl_->text->Substr(start, length); }

unsigned char Document::ByteAt(Pos pos) const { return pos >= 0 && pos < Length() ? impl_->text->At(pos) : 0; }

Encoding Document::encoding() const { return impl_->encoding; }

void Document::SetText(std::string_view text) {
  Impl& d = *impl_;
  const Pos oldLength = d.text->Length();
  if (oldLength < d.wholeStepBytes && Pos(text.size()) < d.wholeStepBytes) {
    Replace(0, oldLength, text, EditKind::Command);
    return;
  }
  d.WithRoom(0, [&] {
    // A view of the old text stays valid until the new one is in place.
    auto fresh = std::make_unique<GapBuffer>();
    fresh->Assign(text);
    d.PutWhole(fresh);
  });
  d.Notify(0, oldLength, Pos(text.size()));
}

void Document::TakeText(std::string&& text) {
  Impl& d = *impl_;
  const Pos oldLength = d.text->Length();
  const Pos newLength = Pos(text.size());
  // Below the size of a whole step the history keeps a copy anyway.
  if (oldLength < d.wholeStepBytes && newLength < d.wholeStepBytes) {
    Replace(0, oldLength, text, EditKind::Command);
    return;
  }
  d.WithRoom(0, [&] {
    auto fresh = std::make_unique<GapBuffer>();
    fresh->Adopt(std::move(text));
    try {
      d.PutWhole(fresh);
    } catch (...) {
      text = fresh->Release();  // takes the storage back: allocates nothing
      throw;
    }
  });
  d.Notify(0, oldLength, newLength);
}

void Document::SetWholeStepBytes(Pos bytes) { impl_->wholeStepBytes = std::max<Pos>(bytes, 1); }
Pos Document::WholeStepBytes() const { return impl_->wholeStepBytes; }

Pos Document::TakeDroppedUndoSteps() { return std::exchange(impl_->droppedSteps, 0); }

void Document::Reserve(Pos size) {
  Impl& d = *impl_;
  if (!d.loading) d.loading = std::make_unique<GapBuffer>();
  d.WithRoom(0, [&] { d.loading->Reserve(size); });
}

void Document::Append(std::string_view piece) {
  Impl& d = *impl_;
  if (!d.loading) d.loading = std::make_unique<GapBuffer>();
  d.WithRoom(0, [&] { d.loading->Append(piece); });
}

char* Document::LoadRoom(Pos n) {
  Impl& d = *impl_;
  if (!d.loading) d.loading = std::make_unique<GapBuffer>();
  char* room = nullptr;
  d.WithRoom(0, [&] { room = d.loading->AppendRoom(n); });
  return room;
}

void Document::LoadAdded(Pos got) {
  if (impl_->loading) impl_->loading->Appended(got);
}

void Document::FinishLoad() {
  Impl& d = *impl_;
  const Pos oldLength = d.text->Length();
  // A load that cannot finish is dropped, and its memory with it; the text stays as it was.
  std::unique_ptr<GapBuffer> loaded = d.loading ? std::move(d.loading) : std::make_unique<GapBuffer>();
  d.WithRoom(0, [&] { d.PutText(loaded); });
  d.history.Reset(true);
  d.Notify(0, oldLength, d.text->Length());
}

void Document::Clear() {
  Impl& d = *impl_;
  const Pos oldLength = d.text->Length();
  auto empty = std::make_unique<GapBuffer>();
  d.WithRoom(0, [&] { d.PutText(empty); });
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
  d.WithRoom(0, [&] {
    // The record first: its copy of the removed bytes serves the edit too.
    UndoHistory::Pending record = d.history.Prepare(start, d.text->Substr(start, length), text, kind);
    Impl::Ready r;
    d.Prepare(r, start, record.edit.removed, text);
    d.Commit(r);
    // The history before the listener, so that it sees what can be undone.
    d.history.Commit(record);
  });
  d.Notify(start, length, Pos(text.size()));
}

bool Document::Undo(Pos* caret) { return impl_->Step(true, caret); }

bool Document::Redo(Pos* caret) { return impl_->Step(false, caret); }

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

Pos Document::NextCharPos(Pos pos) const { return nudax::NextCharPos(impl_->Ref(), pos); }
Pos Document::PrevCharPos(Pos pos) const { return nudax::PrevCharPos(impl_->Ref(), pos); }
Pos Document::CharBoundaryAtOrBefore(Pos pos) const { return nudax::CharBoundaryAtOrBefore(impl_->Ref(), pos); }
Pos Document::NearestCharBoundary(Pos pos) const {
  return nudax::NearestCharBoundary(impl_->Ref(), std::clamp<Pos>(pos, 0, Length()));
}
Pos Document::NextWordPos(Pos pos) const { return nudax::NextWordPos(impl_->Ref(), pos); }
Pos Document::PrevWordPos(Pos pos) const { return nudax::PrevWordPos(impl_->Ref(), pos); }
void Document::WordAt(Pos pos, Pos* start, Pos* end) const { nudax::WordAt(impl_->Ref(), pos, start, end); }
Pos Document::CharsBetween(Pos from, Pos to) const {
  return nudax::CountChars(impl_->Ref(), std::clamp<Pos>(from, 0, Length()), std::clamp<Pos>(to, 0, Length()));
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

std::size_t Document::IndexMemoryBytes() const { return impl_->lines->MemoryBytes() + impl_->offsets->MemoryBytes(); }

const GapBuffer& Document::Buffer() const { return *impl_->text; }
const LineIndex& Document::Lines() const { return *impl_->lines; }

void Document::AddListener(DocumentListener* listener) {
  auto& views = impl_->views;
  if (std::find(views.begin(), views.end(), listener) == views.end()) views.push_back(listener);
}

void Document::RemoveListener(DocumentListener* listener) noexcept {
  auto& views = impl_->views;
  views.erase(std::remove(views.begin(), views.end(), listener), views.end());
}

}  // namespace nudax
