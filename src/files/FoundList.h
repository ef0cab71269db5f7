// A set of files found (the files with matches of Find in Files, the pages that link to the shown
// one) made the list of the next level, as a click on a link makes the files its page links to.
#pragma once

#include <string>
#include <vector>

#include "model/Context.h"

namespace nudax {

// After the save question, the files (in the order given) become the list of the level below and
// the chosen one opens there: the title says "file #k of n", Next file and Previous file move among
// the files, and Go up one level comes back to the text shown now. False when nothing was opened
// (the deepest level, a cancelled question, a file that cannot be shown).
bool ShowFoundAsNextLevel(Context& c, const std::vector<std::string>& files, long chosen);

}  // namespace nudax
