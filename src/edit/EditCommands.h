// Clipboard, selection, case, date, tag removal and the underline view.
#pragma once

#include "edit/CaseMapping.h"
#include "model/Context.h"

namespace nudax {

void SelectAllText(Context& c);  // the "select" button
void SelectAllMenu(Context& c);  // the menu entry: the editor's own Ctrl+A
void CopyText(Context& c);
void CutText(Context& c);
void CutMenu(Context& c);    // cuts only when something is selected
void CutButton(Context& c);  // the same, then empties the status line
void PasteText(Context& c);
void ClearText(Context& c);
void UppercaseSelection(Context& c);
void LowercaseSelection(Context& c);
void InsertDate(Context& c);
void RemoveHtmlTags(Context& c);
void ToggleUnderline(Context& c);

}  // namespace nudax
