// What each link of the shown text leads to, told without waiting on the disk, for drawing the
// links and naming their targets.
#pragma once

#include <string>
#include <string_view>

#include "text/view/TextStyles.h"

namespace nudax {

struct LinkTarget {
  LinkKind kind = LinkKind::File;
  std::string where;  // the full path of a file target, or the web address as written
};

// Answers at once. A file target not checked yet counts as File; its check runs away from the user
// interface thread, and the owner is told on that thread when answers have come in, so it can
// draw again.
class LinkStatus {
 public:
  virtual ~LinkStatus() = default;
  // shownPath: the file the links lead from ("" for a text without a file), as LinkLookup takes it.
  virtual LinkTarget TargetOf(const std::string& shownPath, std::string_view target) = 0;
  // A link to this full path was followed.
  virtual void MarkVisited(const std::string& path) = 0;
  // The text changed, the window came back into focus, or a folder of the links changed: later
  // answers check the disk again.
  virtual void Forget() = 0;
  // A text is shown (loaded, loaded again, or returned to): no answer from before it stands, and
  // its links are checked at once.
  virtual void NewShowing() = 0;
};

}  // namespace nudax
