// At start: a save that a kill or a power loss stopped while it wrote a file in place is offered
// back, so that the text being saved is not lost with the file it was half written over.
#pragma once

#include "model/Context.h"

namespace nudax {

// Asks about each unfinished save in turn. Yes opens its text as an unsaved text for its file (the
// others wait for the next start), No removes it.
void OfferUnfinishedSaves(Context& c);

}  // namespace nudax
