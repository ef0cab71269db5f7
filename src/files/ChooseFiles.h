// Choosing files: the dialog's settings per command, the selection string and the list of full paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/FileChooser.h"
#include "model/Context.h"
#include "model/Messages.h"
#include "platform/Path.h"

namespace nudax {

// Shows the chooser, gives the focus back to the editor and, on cancel, clears the status line.
// Returns false when nothing was chosen; the caller then ends.
bool ChooseFiles(Context& c, std::string initialName, std::string_view title, FileChooserFlags flags,
                 FileChoice& choice);

// The names in the chooser's name box, as typed and in that order: each name in double quotes
// when the box quotes any ("a.txt" "b.txt"), otherwise the whole text (spaces trimmed) as one name.
// Nothing is dropped, reordered or merged.
std::vector<std::string> TypedNames(std::string_view box);

// A choice of these full paths, in this order: their common folder, and each path within it.
FileChoice ChoiceOfPaths(const std::vector<std::string>& paths);

// The full paths of the chosen files, in the order chosen. False (with Error(44) shown) when the
// choice has no folder.
bool SplitSelection(Context& c, const FileChoice& choice, std::vector<std::string>& paths);

}  // namespace nudax
