// The main loop: the application's own event loop, in which the drops take their turns.
#pragma once

namespace nudax {

class MainWindow;

// Runs the events until the program ends.
void RunMainLoop(MainWindow& window);
// One turn of the drops outside the loop: takes at most one queued drop. Returns false once the
// program has ended.
bool RunOneTurn(MainWindow& window);

}  // namespace nudax
