#include "edit/FindCommands.h"

namespace nudax {

void OpenFindDialog(Context&) {}
void FindNext(Context&) {}
void OpenReplaceDialog(Context&) {}

}  // namespace nudax
