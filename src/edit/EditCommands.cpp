#include "edit/EditCommands.h"

namespace nudax {

void SelectAllText(Context&) {}
void SelectAllMenu(Context&) {}
void CopyText(Context&) {}
void CutText(Context&) {}
void CutMenu(Context&) {}
void CutButton(Context&) {}
void PasteText(Context&) {}
void ClearText(Context&) {}
void UppercaseSelection(Context&) {}
void LowercaseSelection(Context&) {}
void InsertDate(Context&) {}
void RemoveHtmlTags(Context&) {}
void ToggleUnderline(Context&) {}

}  // namespace nudax
