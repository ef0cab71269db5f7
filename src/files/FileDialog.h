// Choosing files: the dialog's settings per command, the selection string and the list of full paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Context.h"
#include "core/Texts.h"
#include "platform/Path.h"

namespace nudax {

// Shows the chooser, gives the focus back to the editor and, on cancel, clears the status line.
// Returns false when nothing was chosen; the caller then ends.
bool ChooseFiles(Context& c, std::string initialName, std::string_view title, FileDialogFlags flags,
                 FileChoice& choice);

// The full paths of the chosen files, in the order chosen. False (with Error(44) shown) when the
// choice has no folder.
bool SplitSelection(Context& c, const FileChoice& choice, std::vector<std::string>& paths);

}  // namespace nudax
