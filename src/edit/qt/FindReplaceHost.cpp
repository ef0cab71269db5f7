// The Find and Replace dialogs as host services.
#include "app/qt/QtHost.h"

namespace nudax {

FindDialogResult QtHost::ShowFindDialog(const std::string&) { return {}; }
bool QtHost::FindDialogMatchCase() { return false; }
ReplaceDialogResult QtHost::ShowReplaceDialog(const std::string&) { return {}; }

}  // namespace nudax
