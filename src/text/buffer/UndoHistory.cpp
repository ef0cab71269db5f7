// The undo history of a document.
#include "text/buffer/UndoHistory.h"

#include <algorithm>

#include "text/buffer/Room.h"

namespace nudax {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

Pos UndoHistory::Step::Bytes() const {
  // Capacities are counted, not lengths, because they are the memory that dropping the step gives
  // back.
  Pos n = whole ? whole->Capacity() : 0;
  for (const Edit& e : edits) n += Pos(e.removed.capacity() + e.inserted.capacity());
  return n;
}

UndoHistory::Pending UndoHistory::Prepare(Pos start, std::string removed, std::string_view inserted, EditKind kind) {
  Pending p;
  // Joining needs the newest step to be applied: with steps undone, Commit would first erase the
  // tail. A whole-text step has no edits, so typing after it starts its own step.
  if (kind == EditKind::Typing && groupOpen_ && done_ > 0 && done_ == steps_.size() && !steps_.back().edits.empty()) {
    const Edit& last = steps_.back().edits.back();
    const Pos caret = last.start + Pos(last.inserted.size());
    // After "abc" typed at 10 the caret is 13: typing at 13 joins, and so does a backspace of one
    // byte at 12, since 12 + 1 = 13.
    const bool adjoins = start == caret || start + Pos(removed.size()) == caret;
    const bool wordAfterSpace =
        !inserted.empty() && !last.inserted.empty() && IsBlank(last.inserted.back()) && !IsBlank(inserted.front());
    p.join = adjoins && !wordAfterSpace;
  }
  p.groupOpen = kind == EditKind::Typing && inserted.find_first_of("\r\n") == std::string_view::npos;
  p.edit = Edit{start, std::move(removed), std::string(inserted)};
  if (p.join) {
    EnsureRoom(steps_.back().edits, steps_.back().edits.size() + 1);
  } else {
    p.step.reserve(1);
    // Counted from done_, not steps_.size(), because Commit erases the undone steps before it
    // appends.
    EnsureRoom(steps_, done_ + 1);
  }
  return p;
}

void UndoHistory::DropUndone() noexcept {
  // A new step drops the steps that were undone; the save point goes with them.
  if (savePoint_ > std::ptrdiff_t(done_)) savePoint_ = -1;
  steps_.erase(steps_.begin() + std::ptrdiff_t(done_), steps_.end());
}

// Must follow its Prepare with no other change to the history between, as the join and the
// reserved room hold only for that state.
void UndoHistory::Commit(Pending& p) noexcept {
  DropUndone();
  if (p.join) {
    steps_.back().edits.push_back(std::move(p.edit));
  } else {
    p.step.push_back(std::move(p.edit));
    steps_.push_back(Step{std::move(p.step), nullptr});
    ++done_;
  }
  groupOpen_ = p.groupOpen;
}

void UndoHistory::PrepareWhole() { EnsureRoom(steps_, done_ + 1); }

void UndoHistory::CommitWhole(std::unique_ptr<GapBuffer> replaced) noexcept {
  DropUndone();
  steps_.push_back(Step{{}, std::move(replaced)});
  ++done_;
  groupOpen_ = false;
}

UndoHistory::Step* UndoHistory::StepBack() {
  groupOpen_ = false;
  if (done_ == 0) return nullptr;
  return &steps_[--done_];
}

UndoHistory::Step* UndoHistory::StepForward() {
  groupOpen_ = false;
  if (done_ >= steps_.size()) return nullptr;
  return &steps_[done_++];
}

std::size_t UndoHistory::DropOldestLarge(std::size_t among) noexcept {
  // Only steps applied are let go, so the text as it stands keeps its way back through the rest.
  among = std::min(among, done_);
  std::size_t k = 0;
  while (k < among && steps_[k].Bytes() < kLargeStepBytes) ++k;
  if (k == among) return 0;
  const std::size_t n = k + 1;
  steps_.erase(steps_.begin(), steps_.begin() + std::ptrdiff_t(n));
  done_ -= n;
  // With n = 2, a save point of 3 becomes 1 and one of 2 becomes 0, the oldest state still
  // reachable; 1 becomes -1.
  savePoint_ = savePoint_ >= std::ptrdiff_t(n) ? savePoint_ - std::ptrdiff_t(n) : -1;
  groupOpen_ = groupOpen_ && done_ > 0;
  return n;
}

void UndoHistory::SetSavePoint() {
  savePoint_ = std::ptrdiff_t(done_);
  // Typing that joined the saved step would change the text but not done_, and AtSavePoint would
  // still be true.
  groupOpen_ = false;
}

void UndoHistory::Reset(bool atSavePoint) {
  steps_.clear();
  done_ = 0;
  savePoint_ = atSavePoint ? 0 : -1;
  groupOpen_ = false;
}

}  // namespace nudax
