#include "edit/FindCommands.h"

namespace nudax {

void OpenFindDialog(Context&) {}
void FindNext(Context&) {}
void OpenReplaceDialog(Context&) {}
void ReplaceAll(Context&, const std::string&, const std::string&, bool) {}

}  // namespace nudax
