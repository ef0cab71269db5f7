// Choosing the drop mode and acting on queued drops.
#pragma once

#include "core/Context.h"

namespace nudax {

void ChooseDropMode(Context& c, DropMode mode);
// Takes at most one queued drop and acts on it by the drop mode; called only from the main loop.
void LookForFiles(Context& c);

}  // namespace nudax
