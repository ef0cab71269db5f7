// Start-up: the command line, the window and its start-up steps, then the main loop until the program ends.
#include <QApplication>
#include <QCommandLineParser>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/qt/MainLoop.h"
#include "app/qt/MainWindow.h"
#include "files/FileCommands.h"
#include "platform/FileSystem.h"

int main(int argc, char** argv) {
  // A file-size limit shows as a failed write, not as a killed editor.
  std::signal(SIGXFSZ, SIG_IGN);
  // The names exactly as the system gave them: Qt's text form of argv would change bytes that are not UTF-8.
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  {
    // The command line is read before the window system is needed, so --help works without a display.
    QCoreApplication cli(argc, argv);
    QCoreApplication::setApplicationName("nudax");
    QCoreApplication::setApplicationVersion(NUDAX_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Nudax editor: a text editor that doubles as a browser for local files joined by Html links.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("files", "Files to open as the first list; the first one is shown.",
                                 "[FILE...]");
    parser.process(cli);  // --help, --version and unknown options end here
  }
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
  const auto files = nudax::CommandLineFiles(arguments, nudax::WorkingFolder());
  if (!files.empty()) nudax::OpenPathList(window.context(), files);
  nudax::RunMainLoop(window);
  return 0;
}
