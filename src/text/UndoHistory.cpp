// The undo history of a document.
#include "text/UndoHistory.h"

#include "text/Room.h"

namespace nudax::text {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

UndoHistory::Pending UndoHistory::Prepare(Pos start, std::string removed, std::string_view inserted, EditKind kind) {
  Pending p;
  // Joining needs the last step to be the newest one, with nothing undone after it, so Commit's
  // erase removes nothing when it joins.
  if (kind == EditKind::Typing && groupOpen_ && done_ > 0 && done_ == steps_.size()) {
    const Edit& last = steps_.back().back();
    const Pos caret = last.start + Pos(last.inserted.size());
    // The first test fits typing on or deleting forward, the second Backspace: after a deletion at
    // 4, removing byte 3 gives 3 + 1 == 4.
    const bool adjoins = start == caret || start + Pos(removed.size()) == caret;
    const bool wordAfterSpace =
        !inserted.empty() && !last.inserted.empty() && IsBlank(last.inserted.back()) && !IsBlank(inserted.front());
    p.join = adjoins && !wordAfterSpace;
  }
  p.groupOpen = kind == EditKind::Typing && inserted.find_first_of("\r\n") == std::string_view::npos;
  p.edit = Edit{start, std::move(removed), std::string(inserted)};
  if (p.join) {
    EnsureRoom(steps_.back(), steps_.back().size() + 1);
  } else {
    p.step.reserve(1);
    // Room for done_ + 1 is enough, as Commit erases the undone steps before it appends.
    EnsureRoom(steps_, done_ + 1);
  }
  return p;
}

void UndoHistory::Commit(Pending& p) noexcept {
  // A new edit drops the steps that were undone; the save point goes with them.
  if (savePoint_ > std::ptrdiff_t(done_)) savePoint_ = -1;
  steps_.erase(steps_.begin() + std::ptrdiff_t(done_), steps_.end());
  if (p.join) {
    steps_.back().push_back(std::move(p.edit));
  } else {
    p.step.push_back(std::move(p.edit));
    steps_.push_back(std::move(p.step));
    ++done_;
  }
  groupOpen_ = p.groupOpen;
}

const std::vector<UndoHistory::Edit>* UndoHistory::StepBack() {
  groupOpen_ = false;
  if (done_ == 0) return nullptr;
  // The pointer is into steps_ and holds only until the next edit or Reset.
  return &steps_[--done_];
}

const std::vector<UndoHistory::Edit>* UndoHistory::StepForward() {
  groupOpen_ = false;
  if (done_ >= steps_.size()) return nullptr;
  return &steps_[done_++];
}

void UndoHistory::SetSavePoint() {
  savePoint_ = std::ptrdiff_t(done_);
  // Typing that joined the saved step would change the text but not done_, and AtSavePoint would
  // stay true.
  groupOpen_ = false;
}

void UndoHistory::Reset(bool atSavePoint) {
  steps_.clear();
  done_ = 0;
  savePoint_ = atSavePoint ? 0 : -1;
  groupOpen_ = false;
}

}  // namespace nudax::text
