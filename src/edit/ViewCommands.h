// The commands of where the reader is and how the text is shown: Go to Line, Line Numbers, Font.
#pragma once

#include "model/Context.h"

namespace nudax {

// Asks for a line number (1 to the line count) and puts the caret at that line's start, scrolled
// to the middle of the view; a number past either end goes to that end.
void GoToLine(Context& c);
void ToggleLineNumbers(Context& c);
void ChooseTextFont(Context& c);

}  // namespace nudax
