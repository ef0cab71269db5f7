// Start-up state, Exit and the editor's mouse-up; a request to close the window passes the save prompt.
#pragma once

#include "model/Context.h"

namespace nudax {

// The state steps of start-up (first bounds of the lists, level 0, title, clipboard, unchanged text).
void LoadState(Context& c);
void ExitCommand(Context& c);
void EditorMouseUp(Context& c);

}  // namespace nudax
