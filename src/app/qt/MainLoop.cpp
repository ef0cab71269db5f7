/*
 * Forwards to the window, which holds the loop's state.
 */
#include "app/qt/MainLoop.h"

#include "app/qt/MainWindow.h"

namespace nudax {

// Returns at once if the window has ended.
void RunMainLoop(MainWindow& window) { window.RunMainLoop(); }

bool RunOneTurn(MainWindow& window) { return window.dropTurns().TakeOne(); }

}  // namespace nudax
