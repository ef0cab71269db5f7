// Printing the text, the help window and the About box.
#pragma once

#include "model/Context.h"

namespace nudax {

void PrintText(Context& c);
void ShowContents(Context& c);
void ShowAbout(Context& c);

}  // namespace nudax
