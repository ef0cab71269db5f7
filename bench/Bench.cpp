/*
 * Drives the Qt event loop for the measurements. A counter on the editor's viewport tells
 * WaitPainted when a text of a given length is on screen, and a timer dismisses modal boxes that
 * would hold up a run. ShowWindow attaches the counter before Load, so that the paint Load brings
 * about is counted too.
 */
#include "Bench.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>

#include "files/FileCommands.h"

namespace bench {

PaintWatch::PaintWatch(QWidget* widget, const nudax::Editor& editor) : editor_(editor) {
  widget->installEventFilter(this);
}

bool PaintWatch::eventFilter(QObject*, QEvent* e) {
  if (e->type() == QEvent::Paint) {
    ++paints;
    lastLength = editor_.Length();
  }
  // False lets the event go on to the widget, which paints after being counted; WaitPainted looks
  // at the count once processEvents has returned, so that paint is over by then.
  return false;
}

bool WaitPainted(PaintWatch& watch, int after, nudax::Pos length) {
  const auto start = Clock::now();
  while (!(watch.paints > after && watch.lastLength == length)) {
    if (SecondsSince(start) > 30) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

BoxGuard::BoxGuard() {
  auto* timer = new QTimer(this);
  // A box's own event loop still runs timers, so this fires while the command that opened the box
  // is blocked.
  QObject::connect(timer, &QTimer::timeout, this, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    auto* box = qobject_cast<QMessageBox*>(modal);
    seen.push_back(box ? box->text().toStdString() : modal->objectName().toStdString());
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
  timer->start(100);
}

void Bench::Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void Bench::Open(const std::string& path) {
  nudax::OpenPathList(ctx(), {path});
  Settle();
}

std::unique_ptr<nudax::MainWindow> ShowWindow(std::unique_ptr<PaintWatch>& watch) {
  auto w = std::make_unique<nudax::MainWindow>([] {});
  watch = std::make_unique<PaintWatch>(w->text1()->viewport(), *w->text1());
  w->Load();
  WaitPainted(*watch, 0, w->text1()->Length());
  return w;
}

std::string ShownProgramPath() {
  const std::filesystem::path program = std::filesystem::path(NUDAX_BINARY).lexically_normal();
  const std::filesystem::path project = std::filesystem::path(NUDAX_PROJECT_DIR).lexically_normal();
  const std::filesystem::path relative = program.lexically_relative(project);
  // A program outside the project gives a path that starts with "..", or an empty one where no
  // relative form exists.
  if (relative.empty() || *relative.begin() == "..") return program.filename().string();
  return relative.string();
}

bool Wanted(const Options& opt, const std::string& name) {
  // Tested first, so skip wins over only.
  if (!opt.skip.empty() && name.find(opt.skip) != std::string::npos) return false;
  return opt.only.empty() || (opt.only != "window" && name.find(opt.only) != std::string::npos);
}

}  // namespace bench
