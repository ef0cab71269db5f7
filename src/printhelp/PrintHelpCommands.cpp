#include "printhelp/PrintHelpCommands.h"

namespace nudax {

void PrintText(Context&) {}
void ShowContents(Context&) {}
void ShowAbout(Context&) {}

}  // namespace nudax
