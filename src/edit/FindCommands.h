// The Find and Replace dialogs, Find Next, Verify and Replace All.
#pragma once

#include "app/Context.h"

namespace nudax {

void OpenFindDialog(Context& c);
void FindNext(Context& c);
void OpenReplaceDialog(Context& c);

}  // namespace nudax
