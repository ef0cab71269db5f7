// Moving through the file lists: back, on, up a level, and deleting the shown file.
#pragma once

#include "model/Context.h"

namespace nudax {

void PreviousFile(Context& c);
void NextFile(Context& c);
void UpOneLevel(Context& c);
void DeleteCurrentFile(Context& c);

}  // namespace nudax
