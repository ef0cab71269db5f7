// The undo history of a document: steps of edits, typing grouped into one step per word or pause,
// and the save point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/Document.h"

namespace nudax::text {

class UndoHistory {
 public:
  struct Edit {
    Pos start;
    std::string removed;
    std::string inserted;
  };

  // Records an edit just made. Typing joins the open group when it continues at the caret the
  // group left; the first letter typed after the spaces that follow a word starts a new group, and
  // a typed line end closes its group.
  void Record(Pos start, std::string removed, std::string_view inserted, EditKind kind);

  // The step to undo or redo, moving through the history; nullptr when there is none. An undo's
  // edits are reverted last first; a redo's made first first.
  const std::vector<Edit>* StepBack();
  const std::vector<Edit>* StepForward();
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
