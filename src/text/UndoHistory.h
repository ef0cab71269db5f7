// The undo history of a document: steps of edits, typing grouped into one step per word or pause,
// and the save point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextTypes.h"

namespace nudax::text {

class UndoHistory {
 public:
  struct Edit {
    Pos start;
    std::string removed;
    std::string inserted;
  };

  // Records an edit. Typing joins the open group when it continues at the caret the group left;
  // the first letter typed after the spaces that follow a word starts a new group, and a typed
  // line end closes its group. In two steps, so that an edit that runs out of memory leaves the
  // history as it was: Prepare makes the record and the room for it (it may throw, and changes
  // nothing else), Commit puts it in without allocating.
  struct Pending {
    Edit edit;
    bool join = false;
    bool groupOpen = false;
    std::vector<Edit> step;  // a new step's room
  };
  Pending Prepare(Pos start, std::string removed, std::string_view inserted, EditKind kind);
  void Commit(Pending& pending) noexcept;
  void Record(Pos start, std::string removed, std::string_view inserted, EditKind kind) {
    Pending p = Prepare(start, std::move(removed), inserted, kind);
    Commit(p);
  }

  // The step to undo or redo, moving through the history; nullptr when there is none. An undo's
  // edits are reverted last first; a redo's made first first.
  const std::vector<Edit>* StepBack();
  const std::vector<Edit>* StepForward();
  // The same without the move, for an undo or redo that may fail; Stepped* makes the move once
  // it has been made.
  const std::vector<Edit>* BackStep() const { return done_ > 0 ? &steps_[done_ - 1] : nullptr; }
  const std::vector<Edit>* ForwardStep() const { return done_ < steps_.size() ? &steps_[done_] : nullptr; }
  void SteppedBack() noexcept { --done_, groupOpen_ = false; }
  void SteppedForward() noexcept { ++done_, groupOpen_ = false; }
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }

  void CloseGroup() { groupOpen_ = false; }
  void SetSavePoint();
  bool AtSavePoint() const { return savePoint_ == std::ptrdiff_t(done_); }
  // An empty history; the text as it stands is the save point or cannot come back to it.
  void Reset(bool atSavePoint);

 private:
  std::vector<std::vector<Edit>> steps_;
  std::size_t done_ = 0;          // steps applied
  std::ptrdiff_t savePoint_ = 0;  // steps applied at the save point; -1 once it cannot come back
  bool groupOpen_ = false;
};

}  // namespace nudax::text
