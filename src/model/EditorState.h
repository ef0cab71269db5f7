// Where the reader is (the navigation history), the shown file, the changed flag and the search state.
#pragma once

#include <string>

#include "base/Pos.h"
#include "model/NavigationHistory.h"

namespace nudax {

struct EditorState {
  NavigationHistory nav;
  bool textChanged = false;
  // The search text as characters (UTF-8), turned into the bytes of whichever text is searched.
  std::string findString;
  Pos findStart = 0;
  // The file the editor's text was read from or last saved to, "" for a text without a file. A
  // save writes the text only there or under a name the user chooses: after a move onto an entry
  // that could not be shown, the current entry names another file than this one.
  std::string shownPath;

  // The path of the current entry; "" for an entry without a file.
  const std::string& CurrentPath() const { return nav.CurrentPath(); }
  // False while the editor holds another text than the current entry's, whose place is then not
  // the editor's and whose name no save may take.
  bool EditorShowsEntry() const { return shownPath == CurrentPath(); }
};

}  // namespace nudax
