// The text's font and zoom, remembered for the next start in the user's configuration folder.
#pragma once

namespace nudax {

class TextEditor;

// Shows the remembered font and zoom; without a setting the editor keeps its start font.
void RestoreViewSettings(TextEditor& editor);
void RememberViewSettings(const TextEditor& editor);

}  // namespace nudax
