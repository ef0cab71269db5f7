#include "app/qt/MainLoop.h"

#include <QCoreApplication>

#include "app/DropModeTable.h"
#include "app/qt/MainWindow.h"
#include "dragdrop/DropCommands.h"

namespace nudax {

bool RunOneTurn(MainWindow& window, bool mayWait) {
  if (window.ended()) return false;
  LookForFiles(window.context(), DropModeTable());
  if (window.ended()) return false;
  // Wait only when no drop is left: a queued drop must not sit until the next event.
  const bool wait = mayWait && window.context().drops.empty();
  QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
  return !window.ended();
}

void RunMainLoop(MainWindow& window) {
  while (RunOneTurn(window, true)) {
  }
}

}  // namespace nudax
