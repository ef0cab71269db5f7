// Start-up: the command line, the window and its start-up steps, then the main loop until the program ends.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "app/qt/MainLoop.h"
#include "app/qt/MainWindow.h"
#include "files/FileCommands.h"
#include "files/FileDialog.h"

namespace {

// Files named on the command line, as full paths, so that links in them resolve beside them.
std::vector<std::string> CommandLineFiles(const QStringList& args) {
  std::vector<std::string> paths;
  const QByteArray cwd = QFile::encodeName(QDir::currentPath());
  for (const QString& arg : args) {
    const QByteArray name = QFile::encodeName(arg);
    std::string path(name.constData(), static_cast<size_t>(name.size()));
    if (path.empty()) continue;
    if (path[0] != '/') path = nudax::JoinPath(std::string(cwd.constData(), cwd.size()), path);
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit shows as a failed write, not as a killed editor.
  std::signal(SIGXFSZ, SIG_IGN);
  QStringList arguments;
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
    parser.process(cli);
    arguments = parser.positionalArguments();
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
  const auto files = CommandLineFiles(arguments);
  if (!files.empty()) nudax::OpenPathList(window.context(), files);
  nudax::RunMainLoop(window);
  return 0;
}
