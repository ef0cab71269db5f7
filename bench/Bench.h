// What every measurement shares: the options, the data, the shown window and its paint counter.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "Data.h"
#include "Report.h"
#include "app/qt/MainWindow.h"

namespace bench {

struct Options {
  long long textMB = 100;
  long long fileMB = 1000;
  int runs = 5;
  double idleSeconds = 5;
  double lineMB = 2, longLineMB = 30;  // the single lines of the window's rows
  int keys = 100;                      // keys typed per run in the window's rows
  int keyIntervalMs = 30;
  int pixelKeys = 50;   // keys of each pixel row, per program
  double timeout = 60;  // seconds any step of the window's rows may take
  std::string parent;   // where the temporary data folder goes
  std::string only;     // run only the rows whose name holds this
  std::string skip;     // and none whose name holds this
  std::string out;      // also write the table here
  bool keep = false;    // keep the data folder

  // The program the window's rows and the idle rows start.
  std::string program = NUDAX_BINARY;
  // The peers of the pixel rows, by the first word of their names in lower case.
  std::vector<std::string> pixelPeers = {"vim", "mousepad", "geany"};
};

// Counts the paints of a widget, with the editor length each one showed.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget* widget, const nudax::Editor& editor);
  bool eventFilter(QObject* watched, QEvent* e) override;
  int paints = 0;
  nudax::Pos lastLength = -1;

 private:
  const nudax::Editor& editor_;
};

// Handles events until the watched widget painted a text of that length after paint number
// `after`; false after 30 s.
bool WaitPainted(PaintWatch& watch, int after, nudax::Pos length);

// Closes any modal box a command opens, so the run goes on; remembers what it said.
class BoxGuard : public QObject {
 public:
  BoxGuard();
  std::vector<std::string> seen;
};

struct Bench {
  Options opt;
  DataSet data;
  std::unique_ptr<nudax::MainWindow> window;
  std::unique_ptr<PaintWatch> watch;
  BoxGuard* boxes = nullptr;
  long long mark = 0;  // a figure one step records for a later one (a length, a size)

  nudax::Context& ctx() { return window->context(); }
  nudax::Editor& ed() { return *window->text1(); }
  // Opens a file as the user's Open does, then lets the window settle; not timed.
  void Open(const std::string& path);
  void Settle();
};

// Makes a shown window of the program, as start-up does, with a paint counter on its editor.
std::unique_ptr<nudax::MainWindow> ShowWindow(std::unique_ptr<PaintWatch>& watch);

// The rows of the editor commands, the file conversions and the child-process figures.
void RunOperations(Bench& b, std::vector<Row>& rows);
void RunProcessRows(Bench& b, std::vector<Row>& rows);
// What the check of where links lead costs the disk for a full screen of links.
void RunLinkRows(Bench& b, std::vector<Row>& rows);
// Find in Files on a generated tree, beside ripgrep.
void RunSearchRows(Bench& b, std::vector<Row>& rows);
// The modes in which this program runs itself as a child: "startup" and "memory PATH".
int ChildMain(int argc, char** argv);

// The program of this build as the results show its path: relative to the project, so that no path
// of the machine the benchmark ran on is written down; its bare name when it was built elsewhere.
std::string ShownProgramPath();

// The rows measured through the real window beside vim; returns how they were measured.
std::string RunWindowRows(Bench& b, std::vector<Row>& rows);

// --only: the rows whose name holds the text; "window" stands for the window's rows alone.
bool Wanted(const Options& opt, const std::string& name);
bool WantWindow(const Options& opt, const std::string& name);

}  // namespace bench
