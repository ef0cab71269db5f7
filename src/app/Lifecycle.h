// Start-up state, Exit, the close request and the editor's mouse-up.
#pragma once

#include "core/Context.h"

namespace nudax {

// The state steps of start-up (first bounds of the lists, level 0, title, clipboard, unchanged text).
void LoadState(Context& c);
void ExitCommand(Context& c);
// A request to close the main window: true when it may close.
bool MayCloseWindow(Context& c);
void EditorMouseUp(Context& c);

}  // namespace nudax
