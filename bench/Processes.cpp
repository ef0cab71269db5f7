// The figures taken from whole processes: start-up, memory with the text open, and the idle editor.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "Bench.h"
#include "files/FileCommands.h"

namespace bench {

namespace {

// Resolves the running binary through /proc, so RunProcessRows can start it again with --child; an
// unreadable link gives an empty string.
std::string SelfPath() {
  char buf[4096];
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

const std::string kOffscreen = "QT_QPA_PLATFORM=offscreen";

// Waits until the process has used no processor time for a second; false when it never does.
bool WaitQuiet(pid_t pid, double timeout) {
  const auto start = Clock::now();
  // The total is sampled every 0.1 s and any change restarts the quiet second: if the last change
  // is seen at 2.3 s, the wait ends at about 3.3 s.
  double last = CpuSeconds(pid);
  auto lastChange = Clock::now();
  while (SecondsSince(start) < timeout) {
    Sleep(0.1);
    const double now = CpuSeconds(pid);
    // A negative figure means the process's time can no longer be read, so waiting on is
    // pointless.
    if (now < 0) return false;
    if (now != last) {
      last = now;
      lastChange = Clock::now();
    } else if (SecondsSince(lastChange) >= 1.0) {
      return true;
    }
  }
  return false;
}

// The editor's caret stops blinking this long after the last input.
constexpr int kCaretBlinkSeconds = 10;

// Figures that could not be taken stay kNone, and problem then says why; IdleRow adds it to the
// note.
struct IdleFigure {
  double cpu = kNone;
  double blinking = kNone;  // processor time while the caret still blinked
  Memory memory;
  std::string problem;
};

// Starts the real program, waits until it has settled, then takes its processor time over a while.
IdleFigure IdleProgram(const Bench& b, const std::vector<std::string>& files) {
  IdleFigure f;
  Child child{{b.opt.program}, b.data.dir + "/program.out", b.data.dir, {kOffscreen}};
  child.argv.insert(child.argv.end(), files.begin(), files.end());
  const pid_t pid = Spawn(child);
  // The row is still shown, with no figure and this text in its note.
  if (pid < 0) {
    f.problem = "could not start " + ShownProgramPath();
    return f;
  }
  // A failed wait is only noted and the measurement goes on; if the process has ended, the later
  // reads replace this text.
  if (!WaitQuiet(pid, 60)) f.problem = "it did not settle within 60 s";
  // The caret blinks for its first seconds without input; an idle editor is one past that.
  const auto started = std::chrono::steady_clock::now();
  const double blinking = CpuSeconds(pid);
  // Sleeping until a fixed moment, 10 + 1 = 11 s after the wait, keeps the time spent reading
  // /proc from lengthening the span.
  std::this_thread::sleep_until(started + std::chrono::seconds(kCaretBlinkSeconds + 1));
  f.blinking = CpuSeconds(pid) - blinking;
  // Read afresh after the blinking span, so that none of the caret's work counts as idle time.
  const double before = CpuSeconds(pid);
  Sleep(b.opt.idleSeconds);
  const double after = CpuSeconds(pid);
  // Must come before the kill, since the process's /proc entry does not outlast it.
  f.memory = ProcessMemory(pid);
  if (before >= 0 && after >= 0)
    f.cpu = after - before;
  else
    f.problem = "it ended early";
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  return f;
}

Row IdleRow(const Bench& b, const std::string& name, const IdleFigure& f) {
  Row r;
  r.operation = name;
  r.unit = Unit::CpuSeconds;
  r.value = f.cpu;
  // With floor and limit both 0 the target is no processor time at all; a single 10 ms tick is
  // already above it.
  r.floor = 0;
  r.limit = 0;
  r.peak = f.memory.hwm;
  std::ostringstream note;
  note << name << ": the program of this build (" << ShownProgramPath() << ") on the offscreen platform, "
       << "its user+system time from /proc over " << b.opt.idleSeconds << " s once it had settled "
       << "(clock ticks of 10 ms), from " << kCaretBlinkSeconds + 1
       << " s after start, once the caret has stopped blinking; while it blinked, the " << kCaretBlinkSeconds + 1
       << " s before took " << f.blinking << " s";
  if (!f.problem.empty()) note << "; " << f.problem;
  r.note = note.str();
  return r;
}

Row MemoryRow(const std::string& name, long long rss, long long hwm, long long fileSize, std::string note) {
  Row r;
  r.operation = name;
  r.unit = Unit::Bytes;
  r.value = static_cast<double>(rss);
  r.floor = static_cast<double>(fileSize);
  r.floorName = "file size";
  // The file's size is the floor, so a 100 MB text may keep at most 300 MB resident.
  r.maxFloorRatio = 3;
  r.peak = hwm;
  r.note = std::move(note);
  return r;
}

}  // namespace

void RunProcessRows(Bench& b, std::vector<Row>& rows) {
  const std::string self = SelfPath();
  const long long textSize = FileSize(b.data.crlf);

  if (Wanted(b.opt, "memory with the text open")) {
    std::cerr << "  memory with the text open" << std::endl;
    // The arguments follow ChildMain's order: the mode is argv[2] and the text's path argv[3].
    const ChildResult r =
        RunChild({{self, "--child", "memory", b.data.crlf}, b.data.dir + "/child.out", "", {kOffscreen}});
    // Zeros remain if the child printed no figures.
    long long empty = 0, rss = 0, hwm = 0;
    // The child's own line, wherever Qt's warnings put it among the output.
    const std::string out = ReadWholeFile(b.data.dir + "/child.out");
    const auto at = out.find("memory:");
    // Skips the 7 characters of "memory:"; the three numbers must be read in the order ChildMain
    // prints them: before the text, after it, peak.
    if (at != std::string::npos) std::istringstream(out.substr(at + 7)) >> empty >> rss >> hwm;
    rows.push_back(MemoryRow("memory with the text open", r.ok ? rss : 0, hwm, textSize,
                             "memory: VmRSS of a fresh process after `OpenPathList` of the CR LF text and its "
                             "paint; the shown window alone took " +
                                 Format(Unit::Bytes, static_cast<double>(empty)) + ", so the text added " +
                                 Format(Unit::Bytes, static_cast<double>(rss - empty)) +
                                 "; peak memory is VmHWM, the load's transient buffers included"));
  }

  if (Wanted(b.opt, "idle")) {
    std::cerr << "  idle editor" << std::endl;
    rows.push_back(IdleRow(b, "idle editor, processor time", IdleProgram(b, {})));
    // Kept in a variable because the same run gives both the idle row and the memory row below.
    const IdleFigure withText = IdleProgram(b, {b.data.crlf});
    rows.push_back(IdleRow(b, "idle editor with the text open", withText));
    if (withText.memory.rss > 0)
      rows.push_back(MemoryRow("memory with the text open (the program)", withText.memory.rss, withText.memory.hwm,
                               textSize,
                               "the program started with the CR LF text on its command line, once "
                               "settled"));
  }

  if (Wanted(b.opt, "start-up")) {
    std::cerr << "  start-up" << std::endl;
    // Declared outside the lambdas, so the window outlives the timed step and is torn down in a
    // separate one.
    std::unique_ptr<nudax::MainWindow> w;
    std::unique_ptr<PaintWatch> watch;
    Row inProcess;
    inProcess.operation = "start-up to the shown window (in process)";
    inProcess.value = Measure(b.opt.runs, {nullptr, [&] { w = ShowWindow(watch); },
                                           [&] {
                                             // The watch goes before the window it was made with,
                                             // and both must be gone before the next run builds
                                             // new ones.
                                             watch.reset();
                                             w.reset();
                                             b.Settle();
                                           }})
                          .median;
    inProcess.note =
        "start-up (in process): `MainWindow` construction, `Load()` and the editor's first paint, "
        "with the QApplication already made";
    rows.push_back(inProcess);

    bool ok = false;
    // Each run is a whole child process that leaves as soon as ShowWindow returns, so its lifetime
    // is the start-up time.
    const Sample s = MeasureChild(b.opt.runs, nullptr,
                                  {{self, "--child", "startup"}, b.data.dir + "/child.out", "", {kOffscreen}}, &ok);
    Row process;
    process.operation = "start-up to the shown window (new process)";
    process.value = ok ? s.median : kNone;
    process.peak = s.peak;
    process.note =
        "start-up (new process): from starting a process to the editor's first paint: loading the "
        "libraries, QApplication, the window and `Load()`";
    rows.push_back(process);
  }
}

// Expects at least three arguments, as argv[2] is read unchecked. Any mode but "memory" just shows
// the window and exits, which is what the start-up row times.
int ChildMain(int argc, char** argv) {
  const std::string mode = argv[2];
  QApplication app(argc, argv);
  std::unique_ptr<PaintWatch> watch;
  auto w = ShowWindow(watch);
  if (mode == "memory" && argc > 3) {
    // Taken with the window shown but no text open, so the parent can subtract it from the later
    // figure.
    const long long empty = ProcessMemory(0).rss;
    // The count before opening lets WaitPainted tell the text's paint from those of the empty
    // window.
    const int paints = watch->paints;
    nudax::OpenPathList(w->context(), {argv[3]});
    WaitPainted(*watch, paints, FileSize(argv[3]));
    const Memory m = ProcessMemory(0);
    std::printf("memory: %lld %lld %lld\n", empty, m.rss, m.hwm);
  }
  // _exit runs no destructors or exit handlers, which keeps teardown out of the start-up time, but
  // it flushes no streams either. Without this flush the "memory:" line, buffered because the
  // output goes to a file, would be lost.
  std::fflush(nullptr);
  ::_exit(0);
}

}  // namespace bench
