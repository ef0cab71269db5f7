// The undo history of a document: steps of edits, typing grouped into one step per word or pause,
// whole-text steps that keep the replaced text's own storage, and the save point.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/buffer/GapBuffer.h"
#include "text/buffer/TextTypes.h"

namespace nudax {

class UndoHistory {
 public:
  struct Edit {
    Pos start;
    std::string removed;
    std::string inserted;
  };
  // A step is either edits of bytes, or a whole text: the text that undoing (or, once undone,
  // redoing) the step puts back, held in the storage it had as the document's text, so that no
  // copy of it is made at any size. Making the step swaps it with the document's text.
  struct Step {
    std::vector<Edit> edits;
    std::unique_ptr<GapBuffer> whole;
    // The bytes the step holds, to find the large ones when memory runs short.
    Pos Bytes() const;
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
  // A whole-text step in the same two steps: the room first, then the replaced text taken over.
  void PrepareWhole();
  void CommitWhole(std::unique_ptr<GapBuffer> replaced) noexcept;

  // The step to undo or redo, moving through the history; nullptr when there is none. An undo's
  // edits are reverted last first; a redo's made first first.
  Step* StepBack();
  Step* StepForward();
  // The same without the move, for an undo or redo that may fail; Stepped* makes the move once
  // it has been made.
  Step* BackStep() { return done_ > 0 ? &steps_[done_ - 1] : nullptr; }
  Step* ForwardStep() { return done_ < steps_.size() ? &steps_[done_] : nullptr; }
  void SteppedBack() noexcept { --done_, groupOpen_ = false; }
  void SteppedForward() noexcept { ++done_, groupOpen_ = false; }
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  std::size_t Done() const { return done_; }

  // When memory runs short: lets go of the oldest step among the first `among` that holds at least
  // kLargeStepBytes, with every step before it (they could not be undone without it). Gives the
  // number of steps let go; 0 when there is no such step.
  std::size_t DropOldestLarge(std::size_t among) noexcept;
  static constexpr Pos kLargeStepBytes = Pos(1) << 20;

  void CloseGroup() { groupOpen_ = false; }
  void SetSavePoint();
  bool AtSavePoint() const { return savePoint_ == std::ptrdiff_t(done_); }
  // An empty history; the text as it stands is the save point or cannot come back to it.
  void Reset(bool atSavePoint);

 private:
  void DropUndone() noexcept;

  std::vector<Step> steps_;
  std::size_t done_ = 0;          // steps applied
  std::ptrdiff_t savePoint_ = 0;  // steps applied at the save point; -1 once it cannot come back
  bool groupOpen_ = false;
};

}  // namespace nudax
