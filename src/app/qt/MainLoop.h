// The main loop: one queued drop, then the pending events, turn after turn, until the program ends.
#pragma once

namespace nudax {

class MainWindow;

void RunMainLoop(MainWindow& window);
// One turn; waits for events when nothing is queued. Returns false once the program has ended.
bool RunOneTurn(MainWindow& window, bool mayWait);

}  // namespace nudax
