// Each program in its own X window on the benchmark's X server, one at a time, its window at one
// size; keys through XTEST and the pixels read back by the meter (PixelMeter.h). The floor is the
// meter itself on a key that costs next to nothing: cat in xterm echoing it.
#include "PixelRows.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

#include "Bench.h"
#include "PixelMeter.h"
#include "Subjects.h"

namespace bench {

namespace {

constexpr double kQuiet = 0.2;             // a jump's last change: none for this long after it
constexpr double kReadyQuiet = 1.1;        // a shown file: no pixel and no processor time for this long
constexpr int kColumns = 100, kRows = 35;  // the terminals: 804×599 pixels in DejaVu Sans Mono 10
// A peer may use this much address space; one that needs more has not opened the file.
constexpr long long kPeerAddressSpace = 8LL << 30;

// Processor seconds of a process and all its descendants (xterm and the vim it runs).
double TreeCpu(pid_t root) {
  std::vector<pid_t> tree{root};
  std::vector<std::pair<pid_t, pid_t>> parents;  // (pid, its parent)
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = e.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = ReadWholeFile(e.path().string() + "/stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 2));
    std::string state;
    pid_t ppid = 0;
    fields >> state >> ppid;
    parents.emplace_back(std::stoi(name), ppid);
  }
  for (size_t i = 0; i < tree.size(); ++i)
    for (const auto& [pid, ppid] : parents)
      if (ppid == tree[i]) tree.push_back(pid);
  double sum = 0;
  for (const pid_t p : tree) {
    const CpuMark m = MarkCpu(p);
    if (m.ticks >= 0) sum += std::max(m.fine, m.ticks);
  }
  return sum;
}

struct Figures {
  std::vector<double> first, last;
  int frames = 0;
  double watched = 0;  // the meter's frames and the seconds they took
  bool timedOut = false;
  std::string problem;
};

// --- the programs -----------------------------------------------------------------------------------

struct Program {
  std::string name;               // as the table shows it
  std::vector<std::string> argv;  // the file goes after these
  std::vector<std::string> env;
  std::string title;              // xdotool's --name pattern for its window
  bool resize = false;            // its window is set to the terminals' size
  bool vim = false;               // types in insert mode
  std::function<void()> prepare;  // its settings, written before each start
  bool floor = false;             // the meter's floor: keys echoed where the caret stands
};

// One program running on one file, its window watched by the meter.
class Running {
 public:
  Running(const Program& p, PixelMeter& meter, const std::string& dir, const std::string& display, int w, int h)
      : p_(p), meter_(meter), dir_(dir), display_(display), width_(w), height_(h) {}
  ~Running() { Close(); }

  // Starts it and waits until its window shows the file and it has settled; false past timeout.
  bool Open(const std::string& file, double timeout) {
    Close();
    problem.clear();
    timedOut = false;
    if (p_.prepare) p_.prepare();
    std::vector<std::string> argv = p_.argv;
    if (!file.empty()) argv.push_back(file);
    const auto start = Clock::now();
    pid_ = Spawn({argv, dir_ + "/pixel-program.out", dir_, p_.env});
    if (pid_ < 0) {
      problem = "could not start " + p_.argv.front();
      return false;
    }
    auto gone = [&] {
      if (::waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
      pid_ = -1;
      problem = "it ended: " + ReadWholeFile(dir_ + "/pixel-program.out").substr(0, 200);
      return true;
    };
    while (window_.empty()) {
      if (gone()) return false;
      if (SecondsSince(start) > timeout) return Late(timeout);
      std::string out;
      Xdotool({"search", "--onlyvisible", "--pid", std::to_string(pid_), "--name", p_.title}, &out);
      std::istringstream(out) >> window_;
      if (window_.empty()) Sleep(0.05);
    }
    if (p_.resize) {
      Xdotool({"windowsize", "--sync", window_, std::to_string(width_), std::to_string(height_)});
    }
    // Shown: no pixel changed and no processor time went by for a while (a file still loading
    // keeps its program busy, a blinking caret changes pixels).
    bool watched = false;
    while (true) {
      if (gone()) return false;
      if (SecondsSince(start) > timeout) return Late(timeout);
      if (!watched && !(watched = meter_.Watch(std::stoul(window_)))) {
        Sleep(0.05);
        continue;
      }
      const double before = TreeCpu(pid_);
      if (!meter_.WaitStill(kReadyQuiet, kReadyQuiet + 0.05)) {
        watched = meter_.WaitStill(0, 0.01);  // a window that changed its size is watched anew
        continue;
      }
      if (TreeCpu(pid_) - before <= 0.005) break;
    }
    openSeconds = SecondsSince(start) - kReadyQuiet;
    meter_.problem.clear();
    return true;
  }

  void Close() {
    window_.clear();
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto start = Clock::now();
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (SecondsSince(start) > 3) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        break;
      }
      Sleep(0.01);
    }
    pid_ = -1;
  }

  bool IsOpen() {
    if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
    return pid_ > 0;
  }

  std::string problem;
  bool timedOut = false;
  double openSeconds = kNone;

 private:
  bool Late(double timeout) {
    timedOut = true;
    problem = "it did not show the file within " + Format(Unit::Seconds, timeout);
    Close();
    return false;
  }
  bool Xdotool(std::vector<std::string> args, std::string* out = nullptr) {
    args.insert(args.begin(), "xdotool");
    return RunTool(args, dir_ + "/pixel-xdotool.out", out, {"DISPLAY=" + display_});
  }

  const Program& p_;
  PixelMeter& meter_;
  std::string dir_, display_;
  int width_, height_;
  pid_t pid_ = -1;
  std::string window_;
};

// --- the keys -------------------------------------------------------------------------------------

enum class KeyMeasure { CtrlEnd, PageDown, TypeAtEnd };

const std::vector<std::string> kCtrlHome = {"Control_L", "Home"}, kCtrlEnd = {"Control_L", "End"};

// The keys of one measure: for a jump, Ctrl+End after Ctrl+Home and PgDn after PgUp at the end, the
// key before not timed; for typing, letters and spaces at the end of the text.
Figures RunKeys(PixelMeter& meter, Running& r, const Program& p, KeyMeasure m, int keys, double timeout) {
  Figures f;
  auto press = [&](const std::vector<std::string>& chord, PixelMeter::Answer* out) {
    const PixelMeter::Answer a = meter.Press(chord, kQuiet, timeout);
    if (out) *out = a;
    f.frames += a.frames;
    f.watched += a.watched;
    if (!meter.problem.empty()) {
      f.problem = meter.problem;
      meter.problem.clear();
      return false;
    }
    if (a.timedOut) {
      f.timedOut = true;
      return false;
    }
    return true;
  };
  // A key that changes nothing (the caret already there) is no failure before the measured one.
  auto place = [&](const std::vector<std::string>& chord) {
    meter.Press(chord, kQuiet, 1.0);
    meter.problem.clear();
  };
  // Letters only: a space typed at the edge of a full row hangs there and changes no pixel.
  std::string text;
  while (static_cast<int>(text.size()) < keys) text += "thequickbrownfoxjumpsoverthelazydog";
  const auto start = Clock::now();
  // Ctrl+End first for every measure but the floor's: the Ctrl+Home before a Ctrl+End must move.
  if (!p.floor) place(kCtrlEnd);
  if (m == KeyMeasure::TypeAtEnd && p.vim) place({"a"});  // insert mode, after the last character
  for (int i = 0; i < keys; ++i) {
    if (!r.IsOpen()) {
      f.problem = "it ended during the keys";
      break;
    }
    // The whole measure within the time limit too: a program that takes seconds a key is shown
    // with the keys it answered in that time.
    if (SecondsSince(start) > timeout) {
      f.problem = std::to_string(f.first.size()) + " of " + std::to_string(keys) + " keys within " +
                  Format(Unit::Seconds, timeout);
      break;
    }
    PixelMeter::Answer a;
    bool ok = false;
    switch (m) {
      case KeyMeasure::CtrlEnd:
        ok = press(kCtrlHome, nullptr) && press(kCtrlEnd, &a);
        break;
      case KeyMeasure::PageDown:
        ok = press({"Prior"}, nullptr) && press({"Next"}, &a);
        break;
      case KeyMeasure::TypeAtEnd: {
        const char c = text[static_cast<size_t>(i)];
        ok = press({std::string(1, c)}, &a);
        break;
      }
    }
    if (!ok) {
      if (f.timedOut && !std::isnan(a.first)) f.first.push_back(a.first);
      break;
    }
    f.first.push_back(a.first);
    f.last.push_back(a.last);
  }
  return f;
}

// --- the table --------------------------------------------------------------------------------------

std::string Cell(const Figures* f, bool last, const std::string& left, const std::string& absent) {
  if (!left.empty()) return left;
  if (!f) return absent.empty() ? "–" : absent;
  const std::vector<double>& v = last ? f->last : f->first;
  if (f->timedOut && v.empty()) return "timed out";
  if (v.empty()) return "–";
  return Format(Unit::Seconds, Median(v)) + " / " + Format(Unit::Seconds, Percentile(v, 0.9)) +
         (f->timedOut ? " (then timed out)" : "");
}

std::string Cpu(double v) { return std::isnan(v) ? "–" : Format(Unit::Processor, v); }

double MedianOf(const Figures* f, bool last) {
  if (!f) return kNone;
  return Median(last ? f->last : f->first);
}

}  // namespace

std::string PixelRowName(const std::string& key, const std::string& what) { return key + what + ", to the pixel"; }

std::string RunPixelRows(const Options& opt, const std::string& dir, const std::string& display,
                         const std::vector<PixelFile>& files) {
  if (files.empty()) return "";
  std::cerr << "  the pixel meter: keys through XTEST, the window read through MIT-SHM" << std::endl;
  PixelMeter meter(display);
  if (!meter.ok()) return "The pixel rows were not measured: " + meter.problem + ".\n";
  const int keys = opt.pixelKeys;
  const double timeout = opt.timeout;

  // Every program gets a home of its own in the data folder, with the caret's blinking off and
  // word wrap on, and no session bus (none to start one for it either).
  const std::string home = dir + "/pixel-home";
  const std::string config = home + "/.config";
  std::filesystem::create_directories(config + "/gtk-3.0");
  std::filesystem::create_directories(config + "/glib-2.0/settings");
  std::filesystem::create_directories(config + "/geany");
  // No animations and no overlay scroll bars either: they change pixels a while after a key, which
  // the next key would take for its answer.
  std::ofstream(config + "/gtk-3.0/settings.ini")
      << "[Settings]\ngtk-cursor-blink=false\ngtk-enable-animations=false\n";
  const std::vector<std::string> env = {"DISPLAY=" + display,
                                        "HOME=" + home,
                                        "XDG_CONFIG_HOME=" + config,
                                        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + home + "/no-bus",
                                        "NO_AT_BRIDGE=1",
                                        "GSETTINGS_BACKEND=keyfile",
                                        "GTK_OVERLAY_SCROLLING=0"};
  const std::vector<std::string> limit = {"prlimit", "--as=" + std::to_string(kPeerAddressSpace), "--"};
  const std::vector<std::string> xterm = {"xterm",
                                          "-fa",
                                          "DejaVu Sans Mono",
                                          "-fs",
                                          "10",
                                          "-geometry",
                                          std::to_string(kColumns) + "x" + std::to_string(kRows),
                                          "-xrm",
                                          "XTerm*allowTitleOps: false"};
  const std::string vimProgram = FindProgram({"vim", "vim.tiny"});
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };

  std::vector<Program> programs;
  programs.push_back({"nudax",
                      {opt.program},
                      with(env, {"QT_QPA_PLATFORM=xcb", "NUDAX_CURSOR_FLASH_TIME=0"}),
                      "^Nudax editor",
                      true,
                      false,
                      nullptr,
                      false});
  programs.push_back(
      {"vim in xterm",
       with(xterm, {"-T", "nudax-bench-vim", "-e", vimProgram, "-u", "NONE", "-N", "-n", "-X", "-c", "set wrap"}), env,
       "^nudax-bench-vim$", false, true, nullptr, false});
  programs.push_back({"Mousepad", with(limit, {"mousepad"}), env, "Mousepad$", true, false,
                      [config] {
                        std::ofstream(config + "/glib-2.0/settings/keyfile")
                            << "[org/xfce/mousepad/preferences/view]\nword-wrap=true\n";
                      },
                      false});
  programs.push_back(
      {"Geany", with(limit, {"geany", "-c", config + "/geany", "-i", "-p", "-s"}), env, "Geany$", true, false,
       [config] {
         std::ofstream(config + "/geany/geany.conf") << "[geany]\nline_wrapping=true\npref_main_load_session=false\n";
       },
       false});
  const Program floor{"cat in xterm",
                      with(xterm, {"-T", "nudax-bench-floor", "-e", "cat"}),
                      env,
                      "^nudax-bench-floor$",
                      false,
                      false,
                      nullptr,
                      true};
  auto chosen = [&](const Program& p) {
    if (&p == &programs[0]) return true;
    std::string first = p.name.substr(0, p.name.find(' '));
    std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::find(opt.pixelPeers.begin(), opt.pixelPeers.end(), first) != opt.pixelPeers.end();
  };
  auto installed = [&](const Program& p) {
    if (&p == &programs[1]) return !vimProgram.empty() && !FindProgram({"xterm"}).empty();
    if (p.name == "nudax") return true;
    return !FindProgram({p.argv[p.argv.front() == "prlimit" ? 3 : 0]}).empty();
  };

  // The floor first: its window's size is the size of every window.
  std::string notes;
  Figures floorFigures;
  int width = 800, height = 600;
  std::string floorProblem;
  if (FindProgram({"xterm"}).empty()) {
    floorProblem = "xterm is not installed";
  } else {
    Running r(floor, meter, dir, display, width, height);
    if (r.Open("", timeout)) {
      const std::string size = meter.WindowSize();
      std::sscanf(size.c_str(), "%d×%d", &width, &height);
      floorFigures = RunKeys(meter, r, floor, KeyMeasure::TypeAtEnd, keys, timeout);
      std::cerr << "      the floor (cat in xterm): " << Format(Unit::Seconds, Median(floorFigures.first))
                << " median, " << Format(Unit::Seconds, floorFigures.watched / std::max(1, floorFigures.frames))
                << " a frame" << std::endl;
    } else {
      floorProblem = r.problem;
    }
  }
  const double floorMedian = Median(floorFigures.first);

  struct Measured {
    std::vector<Figures> byProgram;   // by programs' order; empty figures where not measured
    std::vector<std::string> absent;  // why a program has none
  };
  std::vector<std::vector<Measured>> results(files.size());  // [file][measure]
  std::vector<std::string> openNotes(programs.size());
  for (size_t fi = 0; fi < files.size(); ++fi) {
    const PixelFile& file = files[fi];
    std::cerr << "    " << file.what << ", to the pixel" << std::endl;
    results[fi].assign(3, Measured{std::vector<Figures>(programs.size()), std::vector<std::string>(programs.size())});
    const bool wanted[3] = {file.ctrlEnd, file.pageDown, file.typeAtEnd};
    for (size_t pi = 0; pi < programs.size(); ++pi) {
      const Program& p = programs[pi];
      if (!installed(p) || !chosen(p)) continue;
      Running r(p, meter, dir, display, width, height);
      const auto started = Clock::now();
      for (int m = 0; m < 3; ++m) {
        if (!wanted[m]) continue;
        // Each measure on a freshly opened file, so one that ran out of time spoils no other.
        if (!r.IsOpen() && !r.Open(file.path, timeout)) {
          for (int k = m; k < 3; ++k)
            results[fi][k].absent[pi] =
                r.timedOut ? "did not open in " + Format(Unit::Seconds, timeout) : "did not open";
          std::cerr << "      " << p.name << ": " << r.problem << std::endl;
          openNotes[pi] += (openNotes[pi].empty() ? "" : "; ") + file.what + ": " + r.problem;
          break;
        }
        Figures f = RunKeys(meter, r, p, static_cast<KeyMeasure>(m), keys, timeout);
        std::cerr << "      " << p.name << ", "
                  << (m == 0   ? "Ctrl+End"
                      : m == 1 ? "PgDn"
                               : "a typed key")
                  << ": " << Format(Unit::Seconds, Median(f.first)) << " to the first change"
                  << (m < 2 ? ", " + Format(Unit::Seconds, Median(f.last)) + " to the last" : "")
                  << (f.problem.empty() ? "" : " (" + f.problem + ")") << (f.timedOut ? " (timed out)" : "") << ", "
                  << Format(Unit::Seconds, f.frames ? f.watched / f.frames : kNone) << " a frame"
                  << " [" << Format(Unit::Seconds, SecondsSince(started)) << "]" << std::endl;
        if (f.timedOut || !f.problem.empty()) r.Close();
        if (!f.problem.empty()) openNotes[pi] += (openNotes[pi].empty() ? "" : "; ") + file.what + ": " + f.problem;
        results[fi][m].byProgram[pi] = std::move(f);
        if (m == 1) r.Close();  // typing starts at the end of an unchanged text again
      }
      r.Close();
    }
  }

  // The table: median / 90th percentile per program, the processor time of the other rows beside.
  std::ostringstream t;
  t << "| key, to the pixel: median / 90th percentile of " << keys
    << " keys | nudax | nudax processor | floor: `cat` in xterm | vim in xterm | vim processor (tmux) | Mousepad | "
       "Geany | target |\n|---|---|---|---|---|---|---|---|---|\n";
  const std::string floorCell =
      floorFigures.first.empty() ? "– (" + floorProblem + ")" : Cell(&floorFigures, false, "", "");
  std::vector<std::string> left;  // why a program was not measured at all
  for (const Program& p : programs) left.push_back(!installed(p) ? "not installed" : !chosen(p) ? "not run" : "");
  for (size_t fi = 0; fi < files.size(); ++fi) {
    const PixelFile& file = files[fi];
    struct Line {
      int measure;
      bool last;
      std::string name;
      const ProcessorFigure* cpu;
    };
    std::vector<Line> lines;
    if (file.ctrlEnd) {
      lines.push_back({0, false, "Ctrl+End in " + file.what + ", first change", &file.ctrlEndCpu});
      lines.push_back({0, true, "Ctrl+End in " + file.what + ", last change", &file.ctrlEndCpu});
    }
    if (file.pageDown) {
      lines.push_back({1, false, "PgDn at the end of " + file.what + ", first change", &file.pageDownCpu});
      lines.push_back({1, true, "PgDn at the end of " + file.what + ", last change", &file.pageDownCpu});
    }
    if (file.typeAtEnd) lines.push_back({2, false, "a typed key at the end of " + file.what, &file.typeAtEndCpu});
    for (const Line& l : lines) {
      const Measured& m = results[fi][static_cast<size_t>(l.measure)];
      auto cell = [&](size_t pi) {
        const Figures& f = m.byProgram[pi];
        const bool has = !f.first.empty() || f.timedOut;
        return Cell(has ? &f : nullptr, l.last, left[pi], m.absent[pi]);
      };
      const double ours = MedianOf(&m.byProgram[0], l.last), vims = MedianOf(&m.byProgram[1], l.last);
      std::string target;
      if (l.measure == 2) {
        target = "≤ floor + 1 ms: ";
        target += std::isnan(ours) || std::isnan(floorMedian) ? "not measured"
                  : ours <= floorMedian + 0.001               ? "met"
                                                : "not met: floor + " + Format(Unit::Seconds, ours - floorMedian);
      } else {
        target = "≤ vim: ";
        target += std::isnan(ours) || std::isnan(vims) ? "not measured"
                  : ours <= vims                       ? "met"
                                                       : "not met: " + Format(Unit::Seconds, ours - vims) + " more";
      }
      t << "| " << l.name << " | " << cell(0) << " | " << Cpu(l.cpu->ours) << " | "
        << (l.measure == 2 ? floorCell : "–") << " | " << cell(1) << " | " << Cpu(l.cpu->vim) << " | " << cell(2)
        << " | " << cell(3) << " | " << target << " |\n";
    }
  }
  t << "\nThe pixel rows: each program in an X window of its own on the same X server, one at a time, "
    << "each window " << width << "×" << height << " pixels (the terminals " << kColumns << "×" << kRows
    << " cells of DejaVu Sans Mono 10, xterm " << (FindProgram({"xterm"}).empty() ? "–" : "with Xft") << "); "
    << "the editor started with NUDAX_CURSOR_FLASH_TIME=0 (a caret that does not blink), the GTK programs "
       "with gtk-cursor-blink off; Mousepad and Geany with word wrap on, as vim (`"
    << (vimProgram.empty() ? "vim" : vimProgram)
    << " -u NONE -N -n -X -c 'set wrap'`) and the editor wrap. A key goes through XTEST on the meter's "
       "own connection, which then reads the whole window through MIT-SHM (XShmGetImage) as fast as the "
       "server answers; the figure is the time from sending the key to the first frame that differs from "
       "the frame before it, and for Ctrl+End and PgDn also to the last change, after which nothing "
       "changed for "
    << Format(Unit::Seconds, kQuiet)
    << ". Every key waits until nothing has changed for that long after the one before. Ctrl+End "
       "follows a Ctrl+Home and PgDn a PgUp at the end, neither timed; typed keys are letters (a "
       "space at the edge of a full row changes no pixel in the editor) after a Ctrl+End (vim: in insert mode). A "
       "program counts as having opened a file once "
       "its window has shown no change and it and its children have used no processor time for "
    << Format(Unit::Seconds, kReadyQuiet) << ", within " << Format(Unit::Seconds, timeout)
    << "; Mousepad and Geany run with at most " << (kPeerAddressSpace >> 30)
    << " GiB of address space (prlimit). The floor is the meter's own: a key that `cat` in xterm echoes. "
       "The processor columns are the other window rows' figures for the same key (vim's in tmux).";
  for (size_t pi = 0; pi < programs.size(); ++pi)
    if (!openNotes[pi].empty()) t << " " << programs[pi].name << ": " << openNotes[pi] << ".";
  t << "\n";
  return t.str();
}

}  // namespace bench
