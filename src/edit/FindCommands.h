// The Find and Replace dialogs, Find Next, Verify and Replace All.
#pragma once

#include <string>

#include "edit/Search.h"
#include "model/Context.h"

namespace nudax {

void OpenFindDialog(Context& c);
void FindNext(Context& c);
void OpenReplaceDialog(Context& c);
// Replaces every occurrence of `find` (characters, as the search text is kept) by `replacement`
// (bytes of the text's encoding) from the start of the text, left to right, setting the text once;
// shows "String not found" when there is none. The Replace dialog's Replace All button runs it.
void ReplaceAll(Context& c, const std::string& find, const std::string& replacement, MatchCase matchCase);

}  // namespace nudax
