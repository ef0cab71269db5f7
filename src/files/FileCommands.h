// Starting, opening, saving and reloading the text as a whole, and the save prompt.
#pragma once

#include <string>

#include "model/Context.h"

namespace nudax {

// Offers to save the changed text; true when the caller may discard it.
bool AskToSave(Context& c, const std::string& path);
// The save prompt before anything that may discard a changed text (a command, closing the
// window): true when it may go on.
bool SavePromptPasses(Context& c);

void NewFile(Context& c);
void OpenFiles(Context& c);
// Opens paths as the list of level 0, as Open File(s) does after its dialog.
void OpenPathList(Context& c, const std::vector<std::string>& paths);
void SaveFile(Context& c);
void SaveFileAs(Context& c);
void ReloadFile(Context& c);

}  // namespace nudax
