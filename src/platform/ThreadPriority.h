// Work the user waits on less than on the window: a search across files, the index of links.
#pragma once

namespace nudax {

// Gives the calling thread, and the threads it starts from now on, a lower share of the processor
// than the window's, so a search on every core never slows the window down; nothing where the
// system cannot.
void LowerThisThreadsPriority();

}  // namespace nudax
