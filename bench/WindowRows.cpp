// What a user feels in the real window: the built program on the xcb platform under an X server of
// our own, beside vim in a terminal of a fixed size on the same files, the processor time of each
// read from /proc. Every step has a time limit and is reported as timed out past it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <deque>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "Bench.h"
#include "PixelRows.h"
#include "Subjects.h"

namespace bench {

namespace {

// The floor ratio of a row that has no bound on it.
constexpr double kInfinite = std::numeric_limits<double>::infinity();
constexpr int kColumns = 120, kRows = 40;  // vim's terminal

// Three significant digits, in GB from 1000 MB on: 1500 MB reads "1.5 GB". The result becomes part
// of the row names, which the only and skip options are matched against.
std::string SizeName(long long bytes) {
  char buf[32];
  if (bytes >= 1000 * kMB)
    std::snprintf(buf, sizeof buf, "%.3g GB", static_cast<double>(bytes) / (1000.0 * kMB));
  else
    std::snprintf(buf, sizeof buf, "%.3g MB", static_cast<double>(bytes) / kMB);
  return buf;
}

// One measured figure: a value, or the least it was when its step ran out of time.
struct Figure {
  double value = kNone;
  bool timedOut = false;
  // May stand beside a usable value: Cost still reports the time used when the keys could not be
  // sent.
  std::string problem;
};

// One run out of time makes the whole figure timed out, and its value is then the largest of the
// timed-out runs, as a lower bound; the finished runs no longer count. So 1, 3 and 2 give 2, while
// 1, at least 5 and at least 7 give "timed out, at least 7". No runs give kNone.
Figure Combine(const std::vector<Figure>& runs) {
  Figure f;
  std::vector<double> values;
  double most = kNone;
  for (const Figure& r : runs) {
    // A problem that several runs share is named once.
    if (!r.problem.empty() && f.problem.find(r.problem) == std::string::npos)
      f.problem += (f.problem.empty() ? "" : "; ") + r.problem;
    if (r.timedOut) {
      f.timedOut = true;
      // Written with a negation because `most` starts as NaN: a comparison with NaN is false, so
      // the first value gets in.
      if (!std::isnan(r.value) && !(r.value <= most)) most = r.value;
    } else if (!std::isnan(r.value)) {
      values.push_back(r.value);
    }
  }
  f.value = f.timedOut ? most : Median(values);
  return f;
}

// --- processor time ------------------------------------------------------------------------------

// Waits until the process has used no more than its idle rate, plus `slack`, over the last `quiet`
// seconds; false when it is still busy after `timeout` or has gone.
bool WaitSettled(pid_t pid, double idleRate, double timeout, double quiet = 0.3, double slack = 0.0015) {
  // Marks of the last stretch of time, oldest first. Those too old are dropped until the front is
  // the youngest one at least `quiet` seconds old: with marks at 0, 0.02 and 0.04 and the time now
  // 0.33, the first goes and the one at 0.02 stays, a span of 0.31. The answer true therefore
  // takes at least `quiet` seconds, which callers pay for in time but not in the figure, since
  // Cost takes off the idle share.
  std::deque<std::pair<Clock::time_point, CpuMark>> marks;
  const auto start = Clock::now();
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  while (true) {
    const auto now = Clock::now();
    const CpuMark mark = MarkCpu(pid);
    if (mark.ticks < 0) return false;
    // A negative `fine` means that the exact counter could not be read. The coarse ticks then
    // decide, and as they move in jumps they get a wider allowance.
    const double tickSlack = mark.fine < 0 ? 0.011 : 0;
    marks.emplace_back(now, mark);
    while (marks.size() > 1 && seconds(now - marks[1].first) >= quiet) marks.pop_front();
    const double span = seconds(now - marks.front().first);
    // With an idle rate of 0.01, a span of 0.3 s and the default slack, up to 0.0045 s may have
    // been used. A NaN idle rate makes this comparison false throughout, so callers must have
    // measured one first.
    if (span >= quiet && CpuBetween(marks.front().second, mark) <= idleRate * span + slack + tickSlack) return true;
    if (SecondsSince(start) > timeout) return false;
    Sleep(0.02);
  }
}

// Processor seconds used per second of wall time: 0.01 s used over 2 s gives 0.005. It divides by
// the time that really passed, as a sleep may run longer than asked. NaN when no usage could be
// read, such as when the process has ended.
double IdleRate(pid_t pid, double seconds) {
  const CpuMark from = MarkCpu(pid);
  const auto start = Clock::now();
  Sleep(seconds);
  const double used = CpuBetween(from, MarkCpu(pid));
  return used < 0 ? kNone : used / SecondsSince(start);
}

// The processor time an action costs: from before it until the process has settled again, less what
// the process uses idle over that time; divided by `count` (the keys it sent).
Figure Cost(pid_t pid, double idleRate, double timeout, int count, const std::function<bool()>& action) {
  Figure f;
  const CpuMark from = MarkCpu(pid);
  const auto start = Clock::now();
  // A failed action does not end the measurement; the time used is still reported, with the
  // problem beside it.
  if (!action()) f.problem = "the keys could not be sent";
  const bool settled = WaitSettled(pid, idleRate, timeout);
  const CpuMark to = MarkCpu(pid);
  const double used = CpuBetween(from, to);
  if (used < 0) {
    f.problem = "the program ended";
    return f;
  }
  // With 0.34 s used over 4 s, an idle rate of 0.01 and 100 keys, this is (0.34 - 0.04) / 100, or
  // 3 ms a key. The idle share is an estimate and can exceed what was used, hence the floor of 0.
  // After a timeout the value is what had been used up to then.
  f.value = std::max(0.0, used - idleRate * SecondsSince(start)) / count;
  f.timedOut = !settled;
  return f;
}

// --- driving one program on one file ---------------------------------------------------------------

struct FileSpec {
  std::string what;  // "the 100 MB text"
  std::string path;
  // The list in RunWindowRows fills these by position, so moving or inserting a flag changes the
  // meaning of the values after it.
  bool open = false, moves = false, typeAtEnd = false, typeInMiddle = false, resize = false, memory = false;
  bool lineNumbers = false;  // the editor with View, Line Numbers ticked; vim is not run beside it
};

struct Results {
  Figure open;
  // One value for each start that left the program running; a failed or timed-out one adds none.
  std::vector<double> openCpu;
  Figure ctrlEnd, pageDown, typeAtEnd, typeInMiddle, resize;
  Memory memory;
  double idle = kNone;      // processor seconds a second once first settled
  double settling = kNone;  // seconds from the last start's first paint until it had settled
  std::string problem;      // what kept steps from being measured
  std::string shown;        // the editor's first paint showed another length than the file's
};

// Takes one program through the steps that a FileSpec asks for and gathers the Results. Used for
// one Run, with bench, subject and spec held by reference. The invariant between the steps is
// idle_: it belongs to the running process, and is set back to NaN whenever that process is closed
// or lost within a step, so that Ready measures it anew for the next one.
class Driver {
 public:
  Driver(const Bench& b, Subject& s, const FileSpec& spec) : b_(b), s_(s), spec_(spec) {}

  Results Run() {
    auto started = Clock::now();
    // Progress on standard error: each step's figure and how long the step took.
    auto log = [&](const char* step, const Figure& f, Unit unit) {
      std::cerr << "      " << s_.Name() << ", " << step << ": " << (f.timedOut ? "timed out" : Format(unit, f.value))
                << (f.problem.empty() ? "" : " (" + f.problem + ")") << " ["
                << Format(Unit::Seconds, SecondsSince(started)) << "]" << std::endl;
      started = Clock::now();
    };
    std::vector<Figure> opens;
    // The program is closed between the starts but left open after the last, and the later steps
    // work on that one. A start that leaves nothing running ends the loop.
    for (int run = 0; run < b_.opt.runs; ++run) {
      Figure f;
      f.value = s_.Open(spec_.path, b_.opt.timeout);
      f.timedOut = s_.timedOut;
      // On a timeout the subject's text would just repeat what the flag says.
      f.problem = s_.timedOut ? "" : s_.problem;
      if (s_.IsOpen()) {
        const CpuMark cpu = MarkCpu(s_.Pid());
        // The process is new, so its counter holds all it has used since its start. The larger of
        // the two is taken because `fine` is negative when it could not be read.
        r_.openCpu.push_back(std::max(cpu.fine, cpu.ticks));
      }
      // Compares the length the editor reported at its first paint with the file's size. A
      // difference does not fail the run; it ends up as a note in the open row.
      if (auto* editor = dynamic_cast<EditorWindow*>(&s_);
          editor && editor->shownLength >= 0 && editor->shownLength != FileSize(spec_.path))
        r_.shown = "its first paint showed " + std::to_string(editor->shownLength) + " bytes of " +
                   std::to_string(FileSize(spec_.path));
      opens.push_back(f);
      if (!s_.IsOpen()) break;
      if (run + 1 < b_.opt.runs) s_.Close();
    }
    r_.open = Combine(opens);
    log("open", r_.open, Unit::Seconds);
    if (!s_.IsOpen()) {
      r_.problem = r_.open.timedOut ? "its open ran out of time" : "it did not open: " + r_.open.problem;
      return r_;
    }
    const auto settling = Clock::now();
    if (!Ready()) return r_;
    // Ready also spends one second in IdleRate, which is taken off: 2.6 s in Ready are 1.6 s of
    // settling. That still includes the half second of quiet that proves it.
    r_.settling = SecondsSince(settling) - 1.0;  // less the idle measurement
    r_.idle = idle_;
    // Has no figure to show; the time in brackets is what this line is for.
    log("settled", {}, Unit::Seconds);
    // Read before the keys are sent, so that typing and moving do not add to the memory of the
    // opened file.
    if (spec_.memory) r_.memory = ProcessMemory(s_.Pid());
    if (spec_.moves) {
      r_.ctrlEnd = Repeat(Key::ToStart, Key::ToEnd);
      log("Ctrl+End", r_.ctrlEnd, Unit::Processor);
      // The caret goes to the end once, then each run goes a page up, unmeasured, and measures the
      // page down back to the end.
      r_.pageDown = Repeat(Key::PageUp, Key::PageDown, Key::ToEnd);
      log("PgDn", r_.pageDown, Unit::Processor);
    }
    if (spec_.typeAtEnd) {
      r_.typeAtEnd = Typing([this] { return s_.Press(Key::ToEnd); });
      log("a key at the end", r_.typeAtEnd, Unit::Processor);
    }
    if (spec_.typeInMiddle) {
      r_.typeInMiddle = Typing([this] { return s_.Find(kMiddle, b_.opt.timeout); });
      log("a key in the middle", r_.typeInMiddle, Unit::Processor);
    }
    if (spec_.resize) {
      std::vector<Figure> runs;
      for (int run = 0; run < b_.opt.runs && Ready(); ++run)
        for (const bool narrow : {true, false}) {
          // Each run gives two figures, one narrower and one back to full width, and both go into
          // the same median: three runs make six. The view is at its full width again after a
          // complete run.
          runs.push_back(Step([&] { return s_.Resize(narrow); }, 1));
          if (!Ready()) break;
        }
      r_.resize = Combine(runs);
      log("rewrap", r_.resize, Unit::Processor);
    }
    s_.Close();
    return r_;
  }

 private:
  // The program open on the file and settled, opened again after a step that ran out of time.
  bool Ready() {
    if (!s_.IsOpen()) {
      // Once a problem is recorded the program is not started again. The steps still to come then
      // get no runs, and their figures stay empty.
      if (!r_.problem.empty()) return false;
      s_.Open(spec_.path, b_.opt.timeout);
      if (!s_.IsOpen()) {
        r_.problem = "opening it again failed: " + s_.problem;
        return false;
      }
    }
    // NaN marks a process that has just been opened; with a rate at hand Ready returns at once.
    if (std::isnan(idle_)) {
      // The first settling knows no idle rate yet: a caret's blink may cost a paint a half second.
      if (!WaitSettled(s_.Pid(), 0, b_.opt.timeout, 0.5, 0.003)) {
        r_.problem = "it did not settle within " + Format(Unit::Seconds, b_.opt.timeout) + " of opening";
        s_.Close();
        return false;
      }
      idle_ = IdleRate(s_.Pid(), 1.0);
    }
    return true;
  }

  // One measured action; a step that runs out of time leaves the program busy, so it is closed.
  Figure Step(const std::function<bool()>& action, int count) {
    Figure f = Cost(s_.Pid(), idle_, b_.opt.timeout, count, action);
    // Replaces what Cost returned: a program that died gives no figure, not even a lower bound.
    if (!s_.IsOpen()) {
      f = {kNone, false, "the program ended during the step"};
      idle_ = kNone;
    } else if (f.timedOut) {
      // The figure keeps the time used so far as its lower bound. The next Ready opens the file
      // afresh, so the caret is back at its start; Repeat and Typing clear `placed` for that
      // reason.
      s_.Close();
      idle_ = kNone;
    }
    return f;
  }

  // Before each run a key that is not measured, then the measured one.
  Figure Repeat(Key before, Key measured, Key first = Key::ToStart) {
    std::vector<Figure> runs;
    bool placed = false;
    for (int run = 0; run < b_.opt.runs && Ready(); ++run) {
      // Needed once for each opened process. When `first` is the same key as `before`, as for
      // Ctrl+End, pressing it twice would do nothing more.
      if (!placed && first != before) s_.Press(first);
      placed = true;
      s_.Press(before);
      // The work of the unmeasured key must be over, or it would be counted with the measured one.
      if (!WaitSettled(s_.Pid(), idle_, b_.opt.timeout)) {
        runs.push_back({kNone, true, "still busy after the key before it"});
        s_.Close();
        idle_ = kNone;
        placed = false;
        // A run lost this way still counts as one of the runs, so a program that stays busy cannot
        // keep the loop going for ever.
        continue;
      }
      runs.push_back(Step([&] { return s_.Press(measured); }, 1));
      if (!s_.IsOpen()) placed = false;
    }
    return Combine(runs);
  }

  // Keys typed one by one after placing the caret; per key, less the idle rate of the same time.
  Figure Typing(const std::function<bool()>& place) {
    std::vector<Figure> runs;
    bool placed = false;
    const int keys = b_.opt.keys;
    std::string text;
    while (static_cast<int>(text.size()) < keys) text += "the quick brown fox jumps over the lazy dog ";
    // The text has exactly `keys` characters, plain letters and spaces, so the division in Cost
    // gives the time per key.
    text.resize(static_cast<size_t>(keys));
    // How long the typing takes, plus the 0.3 s of quiet that WaitSettled needs after it: 100 keys
    // at 50 ms make 5.3 s.
    const double sending = keys * b_.opt.keyIntervalMs / 1000.0 + 0.3;
    for (int run = 0; run < b_.opt.runs && Ready(); ++run) {
      if (!placed) {
        // The caret is placed first, since vim in insert mode would take the search for text. A
        // failure here ends the runs. Once placed, the caret stays, and later runs go on typing
        // where the one before stopped.
        if (!place() || !s_.BeginTyping()) {
          runs.push_back({kNone, false, s_.problem.empty() ? "the caret could not be placed" : s_.problem});
          break;
        }
        placed = true;
        if (!WaitSettled(s_.Pid(), idle_, b_.opt.timeout)) {
          runs.push_back({kNone, true, "still busy after placing the caret"});
          s_.Close();
          idle_ = kNone;
          placed = false;
          continue;
        }
      }
      const double idle = IdleRate(s_.Pid(), sending);
      // A NaN must not get into idle_, where it would pass for a newly opened process. If the
      // program has ended, Step finds that out next.
      if (!std::isnan(idle)) idle_ = idle;
      const Figure f = Step([&] { return s_.Type(text, b_.opt.keyIntervalMs); }, keys);
      runs.push_back(f);
      if (!s_.IsOpen()) placed = false;
    }
    if (placed && s_.IsOpen()) {
      // Back to normal mode, so that vim takes the keys of the next steps as commands, and
      // settled, so that none of this work is counted in them.
      s_.EndTyping();
      WaitSettled(s_.Pid(), idle_, b_.opt.timeout);
    }
    return Combine(runs);
  }

  const Bench& b_;
  Subject& s_;
  const FileSpec& spec_;
  Results r_;
  double idle_ = kNone;
};

// --- the rows ----------------------------------------------------------------------------------------

struct Target {
  // NaN for no limit in absolute terms, as in the memory row, which is held to a ratio instead.
  // `words` is what the reader sees and has to be kept in step with the numbers by hand.
  double limit = kNone;
  bool beatVim = false;
  std::string words;
};

Row MakeRow(const Bench& b, const std::string& name, Unit unit, const Figure& ours, const Figure* vim,
            const std::string& vimName, const Results& rOurs, const Results* rVim, const Target& t) {
  Row row;
  row.operation = "window: " + name;
  row.unit = unit;
  row.value = ours.value;
  row.timedOut = ours.timedOut;
  // No bound unless the caller sets one afterwards, as the memory row does.
  row.maxFloorRatio = kInfinite;
  row.limit = t.limit;
  row.beatPeers = t.beatVim;
  row.target = t.words;
  std::vector<std::string> notes;
  auto add = [&](const std::string& s) {
    if (!s.empty()) notes.push_back(s);
  };
  const std::string timeout = Format(Unit::Seconds, b.opt.timeout);
  if (ours.timedOut)
    add("nudax ran out of its " + timeout +
        (std::isnan(ours.value) ? "" : ", having used at least " + Format(unit, ours.value)));
  add(ours.problem.empty() ? "" : "nudax: " + ours.problem);
  // The problem of the whole run is given just when the figure itself is empty and not timed out:
  // then the step was not reached, and this says why.
  if (std::isnan(ours.value) && !ours.timedOut && !rOurs.problem.empty()) add("nudax: " + rOurs.problem);
  if (vim && rVim) {
    row.peers.push_back({vimName, vim->value, 0, vim->timedOut});
    if (vim->timedOut)
      add(vimName + " ran out of its " + timeout +
          (std::isnan(vim->value) ? "" : ", having used at least " + Format(unit, vim->value)));
    add(vim->problem.empty() ? "" : vimName + ": " + vim->problem);
    if (std::isnan(vim->value) && !vim->timedOut && !rVim->problem.empty()) add(vimName + ": " + rVim->problem);
  }
  for (const std::string& n : notes) row.note += (row.note.empty() ? "" : "; ") + n;
  return row;
}

double ReadSeconds(const Bench& b, const std::string& path) {
  return Measure(b.opt.runs, {nullptr,
                              [&] {
                                const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                                std::string buf(1 << 20, '\0');
                                // Ends at the end of the file or on an error; the bytes are thrown
                                // away, as the time to read them is the floor that the open row is
                                // compared with.
                                while (::read(fd, buf.data(), buf.size()) > 0) {
                                }
                                ::close(fd);
                              },
                              nullptr})
      .median;
}

}  // namespace

// `skip` wins over `only` and is matched against the bare name, while `only` also sees the prefix:
// "window: PgDn" picks rows as `only` but drops none as `skip`. The bare word "window" as `only`
// takes them all.
bool WantWindow(const Options& opt, const std::string& name) {
  if (!opt.skip.empty() && name.find(opt.skip) != std::string::npos) return false;
  return opt.only.empty() || opt.only == "window" || ("window: " + name).find(opt.only) != std::string::npos;
}

std::string RunWindowRows(Bench& b, std::vector<Row>& rows) {
  const DataSet& d = b.data;
  const std::string text = SizeName(FileSize(d.crlf)) + " text", big = SizeName(FileSize(d.bigCrlf)) + " text";
  const std::string longLine = SizeName(FileSize(d.longLine)) + " single line";
  const std::string line = SizeName(FileSize(d.line)) + " single line";
  const std::string site = SizeName(FileSize(d.site)) + " Html text of " + std::to_string(d.siteAnchors) + " links";
  const std::string mixed = SizeName(FileSize(d.mixed)) + " text of Arabic, Hebrew and English";
  const std::string mixedLine = SizeName(FileSize(d.mixedLine)) + " single line of Arabic, Hebrew and English";
  // The same verb and file name must be put together for the filter here and for the row below, or
  // a wanted row would be measured and then not shown, or the other way round.
  auto name = [](const std::string& verb, const std::string& what) { return verb + what; };
  std::vector<FileSpec> specs = {
      {"the " + text, d.crlf, true, true, true, false, true, true},
      {"the " + big, d.bigCrlf, true, true, false, false, false, false},
      {"the " + longLine, d.longLine, true, true, true, true, false, false},
      {"the " + line, d.line, false, false, true, true, false, false},
      {"the " + text + ", line numbers on", d.crlf, false, true, true, false, false, false, true},
      {"the " + site, d.site, true, true, true, false, false, false},
      // Beside the plain rows: the same sizes ordered and shaped.
      {"the " + mixed, d.mixed, true, true, true, false, true, false},
      {"the " + mixedLine, d.mixedLine, true, true, true, true, true, false},
  };
  // Only the steps of rows that are wanted.
  for (FileSpec& s : specs) {
    s.open = s.open && WantWindow(b.opt, name("open and show ", s.what));
    const bool ctrlEnd = s.moves && WantWindow(b.opt, name("Ctrl+End in ", s.what));
    const bool pageDown = s.moves && WantWindow(b.opt, name("PgDn at the end of ", s.what));
    // The driver measures both moves when either is wanted; the rows are filtered once more when
    // they are added.
    s.moves = ctrlEnd || pageDown;
    s.typeAtEnd = s.typeAtEnd && WantWindow(b.opt, name("a typed key at the end of ", s.what));
    s.typeInMiddle = s.typeInMiddle && WantWindow(b.opt, name("a typed key in the middle of ", s.what));
    s.resize = s.resize && WantWindow(b.opt, name("rewrap of ", s.what + " after a resize"));
    s.memory = s.memory && WantWindow(b.opt, name("memory with ", s.what + " open"));
  }
  std::erase_if(specs, [](const FileSpec& s) {
    return !(s.open || s.moves || s.typeAtEnd || s.typeInMiddle || s.resize || s.memory);
  });
  // The pixel rows of the same files: the jumps in the texts, typing at the end of each.
  std::vector<PixelFile> pixels = {{"the " + text, d.crlf, true, true, true, {}, {}, {}},
                                   {"the " + big, d.bigCrlf, true, true, false, {}, {}, {}},
                                   {"the " + longLine, d.longLine, true, true, true, {}, {}, {}},
                                   {"the " + line, d.line, false, false, true, {}, {}, {}},
                                   {"the " + site, d.site, true, true, false, {}, {}, {}},
                                   {"the " + mixed, d.mixed, true, true, true, {}, {}, {}},
                                   {"the " + mixedLine, d.mixedLine, true, true, true, {}, {}, {}}};
  for (PixelFile& p : pixels) {
    p.ctrlEnd = p.ctrlEnd && WantWindow(b.opt, PixelRowName("Ctrl+End in ", p.what));
    p.pageDown = p.pageDown && WantWindow(b.opt, PixelRowName("PgDn at the end of ", p.what));
    p.typeAtEnd = p.typeAtEnd && WantWindow(b.opt, PixelRowName("a typed key at the end of ", p.what));
  }
  std::erase_if(pixels, [](const PixelFile& p) { return !(p.ctrlEnd || p.pageDown || p.typeAtEnd); });
  // Comes before the X server and tmux are started, so a run that wants none of these rows starts
  // neither.
  if (specs.empty() && pixels.empty()) return "";

  std::cerr << "  the real window (xcb under Xvfb) beside vim in tmux" << std::endl;
  // Declared before the vim pane and the editor, so it is destroyed after them and the editor does
  // not lose its display while open.
  XServer x(d.dir);
  const std::string vimProgram = FindProgram({"vim", "vim.tiny"});
  std::unique_ptr<VimPane> vim;
  if (!vimProgram.empty() && !specs.empty()) vim = std::make_unique<VimPane>(vimProgram, kColumns, kRows, d.dir);
  const bool withVim = vim && vim->ok();
  std::string editorSize, problems;
  if (!x.ok()) problems = "no X server: " + x.problem;
  if (FindProgram({"xdotool"}).empty()) problems = "xdotool is not installed";
  if (!withVim && !specs.empty())
    problems += std::string(problems.empty() ? "" : "; ") +
                "no vim beside it: " + (vimProgram.empty() ? std::string("vim is not installed") : vim->problem);
  std::unique_ptr<EditorWindow> editor;
  // Without an X server there is no editor; its rows are still added, empty and with the reason as
  // their note.
  if (x.ok()) editor = std::make_unique<EditorWindow>(b.opt.program, x.display(), d.dir);

  for (const FileSpec& spec : specs) {
    std::cerr << "    " << spec.what << std::endl;
    Results ours, theirs;
    if (editor) {
      // Has to be set before Run, because Open reads it once the window shows.
      editor->lineNumbers = spec.lineNumbers;
      ours = Driver(b, *editor, spec).Run();
      // ViewSize gives the size noted at opening, so the resize step that came before does not
      // change it.
      if (editorSize.empty()) editorSize = editor->ViewSize();
    } else {
      ours.problem = problems;
    }
    const bool beside = withVim && !spec.lineNumbers;
    if (beside) theirs = Driver(b, *vim, spec).Run();
    // The processor figures beside the pixel rows of the same keys (with the view as it starts).
    for (PixelFile& p : pixels)
      if (p.path == spec.path && !spec.lineNumbers) {
        // Reads the same figure of both programs through a pointer to member. A timed-out one
        // becomes kNone, since ProcessorFigure is given bare numbers and a lower bound would pass
        // for a result. The run with line numbers is left out above because it has the same path
        // as the plain text and would overwrite its figures.
        auto cpu = [&](Figure Results::*figure) {
          return ProcessorFigure{(ours.*figure).timedOut ? kNone : (ours.*figure).value,
                                 beside && !(theirs.*figure).timedOut ? (theirs.*figure).value : kNone};
        };
        p.ctrlEndCpu = cpu(&Results::ctrlEnd);
        p.pageDownCpu = cpu(&Results::pageDown);
        p.typeAtEndCpu = cpu(&Results::typeAtEnd);
      }
    const Results* rv = beside ? &theirs : nullptr;
    auto row = [&](const std::string& n, Unit unit, Figure Results::*figure, const Target& t) {
      rows.push_back(MakeRow(b, n, unit, ours.*figure, beside ? &(theirs.*figure) : nullptr, vimProgram, ours, rv, t));
    };
    if (spec.open) {
      const bool isText = spec.path == d.crlf || spec.path == d.site;
      const double read = ReadSeconds(b, spec.path);
      Target t;
      // If reading the file alone takes 0.05 s, the limit is 0.35 s.
      if (isText)
        t = {read + 0.3, true, "≤ read + 0.3 s, ≤ vim"};
      else if (spec.path == d.bigCrlf)
        t = {3.0, false, "≤ 3 s"};
      else
        t = {0.3, false, "≤ 0.3 s"};
      row(name("open and show ", spec.what), Unit::Seconds, &Results::open, t);
      // The row just added. The reference holds until the next one is added, so it must not be
      // used past this block.
      Row& r = rows.back();
      r.floor = read;
      r.floorName = "read";
      std::string cpu = "processor time until the text showed: nudax " + Format(Unit::Processor, Median(ours.openCpu));
      if (withVim) cpu += ", " + vimProgram + " " + Format(Unit::Processor, Median(theirs.openCpu));
      // How long the program stayed busy after showing the text, and what it uses idle then.
      auto after = [](const std::string& who, const Results& r) {
        // No idle rate means that the program did not settle or did not open, so there is nothing
        // to say.
        if (std::isnan(r.idle)) return std::string();
        return "; " + who + " settled " + Format(Unit::Seconds, r.settling) + " after that and used " +
               Format(Unit::Processor, r.idle) + " a second idle";
      };
      cpu += after("nudax", ours);
      if (withVim) cpu += after(vimProgram, theirs);
      r.note += (r.note.empty() ? "" : "; ") + cpu;
      if (!ours.shown.empty()) r.note += "; nudax: " + ours.shown;
    }
    if (spec.moves) {
      // Asked again for each row, since `moves` is true when just one of the two is wanted.
      if (WantWindow(b.opt, name("Ctrl+End in ", spec.what)))
        row(name("Ctrl+End in ", spec.what), Unit::Processor, &Results::ctrlEnd, {0.005, false, "≤ 5 ms"});
      if (WantWindow(b.opt, name("PgDn at the end of ", spec.what)))
        row(name("PgDn at the end of ", spec.what), Unit::Processor, &Results::pageDown, {0.005, false, "≤ 5 ms"});
    }
    if (spec.typeAtEnd)
      row(name("a typed key at the end of ", spec.what), Unit::Processor, &Results::typeAtEnd,
          spec.lineNumbers ? Target{0.002, false, "≤ 2 ms"} : Target{0.002, true, "≤ 2 ms, ≤ vim"});
    if (spec.typeInMiddle)
      row(name("a typed key in the middle of ", spec.what), Unit::Processor, &Results::typeInMiddle,
          {0.002, true, "≤ 2 ms, ≤ vim"});
    if (spec.resize)
      row(name("rewrap of ", spec.what + " after a resize"), Unit::Processor, &Results::resize,
          {0.1, false, "≤ 100 ms"});
    if (spec.memory) {
      Figure mine, vims;
      if (ours.memory.rss > 0)
        mine.value = static_cast<double>(ours.memory.rss);
      else
        mine.problem = ours.problem;
      if (theirs.memory.rss > 0)
        vims.value = static_cast<double>(theirs.memory.rss);
      else
        vims.problem = theirs.problem;
      // Empty on purpose: the two figures already carry the problem of their run, and passing the
      // real results would make MakeRow write it twice.
      Results none;
      rows.push_back(MakeRow(b, name("memory with ", spec.what + " open"), Unit::Bytes, mine, withVim ? &vims : nullptr,
                             vimProgram, none, withVim ? &none : nullptr, {kNone, false, "≤ 1.3× the file"}));
      Row& r = rows.back();
      r.floor = static_cast<double>(FileSize(spec.path));
      r.floorName = "file size";
      // The one bound of this row: 130 MB for a file of 100 MB. The words in the target above
      // repeat this number.
      r.maxFloorRatio = 1.3;
      r.peak = ours.memory.hwm;
      if (!r.peers.empty()) r.peers.back().peak = theirs.memory.hwm;
    }
  }

  // The editor is closed before the pixel rows use the same display. They come after the loop
  // because it fills in their processor figures.
  editor.reset();
  const std::string pixelTable = x.ok()           ? RunPixelRows(b.opt, d.dir, x.display(), pixels)
                                 : pixels.empty() ? ""
                                                  : "The pixel rows were not measured: no X server.\n";
  // With pixel rows alone, the explanation of the window rows would describe nothing that was run.
  if (specs.empty()) return pixelTable;

  // Several numbers in this text are written out by hand, such as the 0.3 s of quiet and the 60%
  // of the width. They have to follow WaitSettled and the two Resize methods when those change.
  std::ostringstream how;
  how << pixelTable << (pixelTable.empty() ? "" : "\n") << "The rows marked \"window:\" run the program of this build ("
      << ShownProgramPath() << ") on the `xcb` "
      << "platform under an X server of their own (Xvfb " << (x.ok() ? x.display() : std::string("–"))
      << ", no window manager), its window at the size it opens with (" << (editorSize.empty() ? "–" : editorSize)
      << "), and beside it `" << (vimProgram.empty() ? "vim" : vimProgram)
      << " -u NONE -N -c 'set wrap'` in a detached tmux session of " << kColumns << "×" << kRows
      << " cells, on the same files. Open: the wall time from starting the process until the program "
         "reports its first paint (NUDAX_REPORT_FIRST_PAINT) or until tmux's capture-pane shows the "
         "file's first line, median of "
      << b.opt.runs << " starts. Keys go to the editor through XTest (xdotool, the window focused) and to "
      << "vim through tmux send-keys. Each key's figure is the processor time (user+system, all threads: "
         "/proc/PID/task/*/schedstat, checked against utime+stime of /proc/PID/stat) from before the key "
         "until the program has used no more than its idle rate for 0.3 s, less that idle rate over the "
         "same time; Ctrl+End is measured after Ctrl+Home, PgDn after PgUp at the end, each "
      << b.opt.runs << " times. Typing: " << b.opt.keys << " keys (letters and spaces) " << b.opt.keyIntervalMs
      << " ms apart, at the end (after Ctrl+End) or in the middle (after finding \"" << kMiddle
      << "\" with the Find dialog, or / in vim), per key, less the idle rate measured over as long just "
         "before, median of "
      << b.opt.runs << " runs. Rewrap: `xdotool windowsize` to 60% of the width and back (tmux "
      << "resize-window for vim), each measured like a key. Memory: VmRSS once the text is shown and the "
         "program has settled (peak memory: VmHWM). A step that runs past "
      << Format(Unit::Seconds, b.opt.timeout)
      << " is reported as timed out and the program is started again for the next step. Neither the X "
         "server's nor tmux's own work is counted."
      << (problems.empty() ? "" : " Not measured: " + problems + ".") << "\n";
  return how.str();
}

}  // namespace bench
