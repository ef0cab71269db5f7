// Start-up: the command line, the window and its start-up steps, then the main loop until the program ends.
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/qt/Icons.h"
#include "app/qt/KeptApplication.h"
#include "app/qt/MainLoop.h"
#include "app/qt/MainWindow.h"
#include "app/qt/RuntimeFolder.h"
#include "files/FileCommands.h"
#include "files/UnfinishedSaves.h"
#include "platform/FileSystem.h"

namespace {

// With NUDAX_REPORT_FIRST_PAINT=FILE set, the editor's first paint after start-up (and after the
// files of the command line were opened) appends one line "painted LENGTH" to FILE, once that frame
// has gone to the window system: the benchmark's signal that the window shows the text.
class FirstPaintReport : public QObject {
 public:
  FirstPaintReport(QWidget* editor, const nudax::Editor& text, QString file)
      : QObject(editor), text_(text), file_(std::move(file)) {
    auto* area = qobject_cast<QAbstractScrollArea*>(editor);
    target_ = area ? area->viewport() : editor;
    target_->installEventFilter(this);
    target_->update();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      target_->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        QFile out(file_);
        if (out.open(QIODevice::WriteOnly | QIODevice::Append))
          out.write("painted " + QByteArray::number(static_cast<qlonglong>(text_.Length())) + "\n");
        deleteLater();
      });
    }
    return false;
  }

 private:
  const nudax::Editor& text_;
  QString file_;
  QWidget* target_;
};

// The program's names and its command line, for both readings of it.
void DescribeCommandLine(QCommandLineParser& parser) {
  QCoreApplication::setApplicationName("nudax");
  QCoreApplication::setApplicationVersion(NUDAX_VERSION);
  parser.setApplicationDescription(
      "Nudax editor: a text editor that doubles as a browser for local files joined by Html links.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("files", "Files to open as the first list; the first one is shown.", "[FILE...]");
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit shows as a failed write, not as a killed editor.
  std::signal(SIGXFSZ, SIG_IGN);
  {
    // --help and --version are answered before the window system is needed, so they work without a
    // display; any other problem of the command line waits until Qt has taken its own options.
    QCoreApplication cli(argc, argv);
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    if (parser.parse(cli.arguments()) && (parser.isSet("help") || parser.isSet("help-all") || parser.isSet("version")))
      parser.process(cli);  // prints and ends
  }
  nudax::NameRuntimeFolder();
  // Takes out of argv the options of Qt's own (-style, -platform, -display, ...).
  nudax::KeptApplication app(argc, argv);
  {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(app);  // an unknown option ends here
  }
  // The names exactly as the system gave them: Qt's text form of argv would change bytes that are not UTF-8.
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  QApplication::setDesktopFileName(NUDAX_APP_ID);
  nudax::ChooseIconTheme();
  // NUDAX_CURSOR_FLASH_TIME=MS sets the caret's blink period; 0 stands it still, as the benchmark's
  // pixel meter needs (it takes any changed pixel for the answer to its key).
  bool flashGiven = false;
  if (const int flash = qEnvironmentVariableIntValue("NUDAX_CURSOR_FLASH_TIME", &flashGiven); flashGiven && flash >= 0)
    QApplication::setCursorFlashTime(flash);

  // Ending stops the program at once: no handler runs after it, nested loops included.
  nudax::MainWindow window([] {
    std::fflush(nullptr);
    ::_exit(0);
  });
  app.SetReport([&window](const std::string& message) { window.host().SetStatus(message); });
  window.Load();
  const auto files = nudax::CommandLineFiles(arguments, nudax::WorkingFolder());
  if (!files.empty()) nudax::OpenPathList(window.context(), files);
  // Last, so that a text taken back from a save that did not finish is the one shown.
  nudax::OfferUnfinishedSaves(window.context());
  if (const QString report = qEnvironmentVariable("NUDAX_REPORT_FIRST_PAINT"); !report.isEmpty())
    new FirstPaintReport(window.text1(), *window.text1(), report);
  nudax::RunMainLoop(window);
  return 0;
}
