// Start-up: the window, its Load steps, then the main loop until the program ends.
#include <QApplication>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "app/qt/MainLoop.h"
#include "app/qt/MainWindow.h"

int main(int argc, char** argv) {
  // A file-size limit shows as a failed write, not as a killed editor.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setApplicationName("nudax");
  QApplication::setApplicationVersion(NUDAX_VERSION);
  QApplication::setDesktopFileName("nudax");

  // Ending stops the program at once: no handler runs after it, nested loops included.
  nudax::MainWindow window([] {
    std::fflush(nullptr);
    ::_exit(0);
  });
  window.Load();
  nudax::RunMainLoop(window);
  return 0;
}
