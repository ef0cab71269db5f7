// The one way a file comes to be shown: opened into the editor, then the title and the report.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/Context.h"

namespace nudax {

// Reloaded quietly: read again after the program's own change of the file, whose report stays.
enum class ShownAs { Opened, Reloaded, Quietly };

// Opens path into the editor. Once it is open, `opened` runs (to put the list and the level where
// the title reads them), then the title and the "Opened ..." or "Reloaded ..." report follow.
// False, with the failure shown and the state as it was, when the file cannot be shown.
bool ShowFile(Context& c, const std::string& path, const std::function<void()>& opened = {},
              ShownAs as = ShownAs::Opened);

// Empties the editor for a text without a file, with a new undo history; TextChanged is false.
void ShowEmptyText(Context& c);

// Remembers where the reader is in the shown text (the current entry), for a return to it.
void RememberPlace(Context& c);
// Puts the caret and the view back where the reader left the current entry, if it was read before.
void ReturnToPlace(Context& c);

}  // namespace nudax
