// The undo history of a document.
#include "text/UndoHistory.h"

namespace nudax::text {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void UndoHistory::Record(Pos start, std::string removed, std::string_view inserted,
                         EditKind kind) {
  bool join = false;
  if (kind == EditKind::Typing && groupOpen_ && done_ > 0 && done_ == steps_.size()) {
    const Edit& last = steps_.back().back();
    const Pos caret = last.start + Pos(last.inserted.size());
    const bool adjoins = start == caret || start + Pos(removed.size()) == caret;
    const bool wordAfterSpace = !inserted.empty() && !last.inserted.empty() &&
                                IsBlank(last.inserted.back()) && !IsBlank(inserted.front());
    join = adjoins && !wordAfterSpace;
  }
  // A new edit drops the steps that were undone; the save point goes with them.
  if (savePoint_ > std::ptrdiff_t(done_)) savePoint_ = -1;
  steps_.resize(done_);
  Edit edit{start, std::move(removed), std::string(inserted)};
  if (join) {
    steps_.back().push_back(std::move(edit));
  } else {
    steps_.emplace_back();
    steps_.back().push_back(std::move(edit));
    ++done_;
  }
  groupOpen_ = kind == EditKind::Typing && inserted.find_first_of("\r\n") == std::string_view::npos;
}

const std::vector<UndoHistory::Edit>* UndoHistory::StepBack() {
  groupOpen_ = false;
  if (done_ == 0) return nullptr;
  return &steps_[--done_];
}

const std::vector<UndoHistory::Edit>* UndoHistory::StepForward() {
  groupOpen_ = false;
  if (done_ >= steps_.size()) return nullptr;
  return &steps_[done_++];
}

void UndoHistory::SetSavePoint() {
  savePoint_ = std::ptrdiff_t(done_);
  groupOpen_ = false;
}

void UndoHistory::Reset(bool atSavePoint) {
  steps_.clear();
  done_ = 0;
  savePoint_ = atSavePoint ? 0 : -1;
  groupOpen_ = false;
}

}  // namespace nudax::text
