// Work the user waits on less than on the window: a search across files, the index of links.
#pragma once

#include <functional>

namespace nudax {

// Gives the calling thread, and the threads it starts from now on, a lower share of the processor
// than the window's, so a search on every core never slows the window down; nothing where the
// system cannot.
void LowerThisThreadsPriority();

// The body of a thread the calling thread is about to start, made to begin at the calling thread's
// lowered priority where the system does not pass a priority on to new threads (Windows); else
// body itself.
std::function<void()> AtThisThreadsPriority(std::function<void()> body);

}  // namespace nudax
