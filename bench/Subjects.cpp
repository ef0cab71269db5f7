/*
 * Drives two programs from outside with the same calls: an editor through xdotool and vim through
 * tmux commands. Both tools run as child processes through RunTool, which hands their output back
 * as text. Open starts the program, polls until the text shows and returns the seconds; it also
 * sets pid_, which IsOpen, Close and the caller's processor readings depend on. Close and IsOpen
 * set pid_ back to -1 once the process has ended, so that its number is not signalled later. The
 * XServer has to be up before an editor opens on its display, and has to outlive it.
 */
#include "Subjects.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace bench {

namespace {

// Waits for a child of ours; kills it when it has not ended after `grace` seconds.
void Reap(pid_t pid, double grace) {
  // With WNOHANG waitpid returns 0 while the child still runs, so an ended child and an error both
  // leave the loop.
  const auto start = Clock::now();
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    // The wait after SIGKILL blocks; without it the killed child would stay behind as a zombie.
    if (SecondsSince(start) > grace) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return;
    }
    Sleep(0.005);
  }
}

// Ended: reaped, or a zombie its parent (the tmux server) has not reaped yet.
bool Gone(pid_t pid) {
  // Signal 0 sends nothing and just asks whether the process exists. A zombie still does, so its
  // state is read from /proc next.
  if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
  const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
  // The state letter follows the command name in parentheses, and that name may hold a ")" itself,
  // hence the search from the end: in "12 (a) b) Z 1" the Z stands two places after the last one.
  // An empty read, from a process that went away in between, counts as gone.
  const auto close = stat.rfind(')');
  return close == std::string::npos || (close + 2 < stat.size() && stat[close + 2] == 'Z');
}

// The first bytes of a file's first line, as a terminal shows them.
std::string FirstLine(const std::string& path, size_t most) {
  std::ifstream in(path, std::ios::binary);
  std::string s(4096, '\0');
  in.read(s.data(), static_cast<std::streamsize>(s.size()));
  s.resize(static_cast<size_t>(in.gcount()));
  // Cutting at the CR as well keeps it out of the comparison for a CRLF file. With no line end in
  // the first 4096 bytes the whole block stays, and `most` then shortens it by bytes, not
  // characters.
  s = s.substr(0, s.find_first_of("\r\n"));
  return s.substr(0, most);
}

}  // namespace

bool RunTool(const std::vector<std::string>& argv, const std::string& scratch, std::string* out,
             const std::vector<std::string>& env) {
  Child child{argv, scratch, "", env};
  const pid_t pid = Spawn(child);
  if (pid < 0) return false;
  int status = 0;
  // A signal can interrupt the wait, which is then taken up again so that `status` really is the
  // tool's.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Filled for a failed tool too, so that a caller can show what it printed.
  if (out) *out = ReadWholeFile(scratch);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// --- the X server ---------------------------------------------------------------------------------

XServer::XServer(const std::string& dir) {
  if (FindProgram({"Xvfb"}).empty()) {
    problem = "Xvfb is not installed";
    return;
  }
  // -displayfd: the server takes the first free display and writes its number once it accepts
  // connections.
  const std::string out = dir + "/xvfb.out";
  pid_ = Spawn({{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, out, "", {}});
  if (pid_ < 0) {
    problem = "could not start Xvfb";
    return;
  }
  const auto start = Clock::now();
  while (SecondsSince(start) < 20) {
    std::istringstream lines(ReadWholeFile(out));
    // The output is read again from its start on each turn. A line counts just when it is all
    // digits, so messages the server writes to the same file are passed over: "99" gives ":99".
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) display_ = ":" + line;
    if (!display_.empty()) return;
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // The server is reaped here, so the destructor must not signal its number. When the 20
      // seconds run out instead, pid_ stays and the destructor ends the server.
      pid_ = -1;
      break;
    }
    Sleep(0.02);
  }
  problem = "Xvfb did not start: " + ReadWholeFile(out);
}

XServer::~XServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  Reap(pid_, 5);
}

// --- the editor in its X window -------------------------------------------------------------------

EditorWindow::EditorWindow(const std::string& program, const std::string& display, const std::string& dir)
    : program_(program), display_(display), dir_(dir) {}

bool EditorWindow::Xdotool(std::vector<std::string> args, std::string* out) {
  args.insert(args.begin(), "xdotool");
  return RunTool(args, dir_ + "/xdotool.out", out, {"DISPLAY=" + display_});
}

bool EditorWindow::WaitWindow(const std::string& name, bool shown, double timeout, std::string* id) {
  const auto start = Clock::now();
  // Searches at least once, even with a timeout of 0. The output decides, not the exit status: a
  // first word of digits is a window id. With `shown` false this waits until no such window is
  // left, and *id is then no usable id.
  do {
    std::string out;
    Xdotool({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid_), "--name", name}, &out);
    std::istringstream ids(out);
    std::string first;
    ids >> first;
    const bool found = !first.empty() && std::all_of(first.begin(), first.end(), ::isdigit);
    if (found == shown) {
      if (id) *id = first;
      return true;
    }
    Sleep(0.02);
  } while (SecondsSince(start) < timeout);
  return false;
}

double EditorWindow::Open(const std::string& file, double timeout) {
  Close();
  problem.clear();
  timedOut = false;
  shownLength = -1;
  // A report left by an earlier Open would end the wait below at once, so it goes before the
  // start.
  const std::string report = dir_ + "/first-paint.txt";
  ::unlink(report.c_str());
  Child child{{program_, file},
              dir_ + "/editor.out",
              dir_,
              {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb", "NUDAX_REPORT_FIRST_PAINT=" + report}};
  const auto start = Clock::now();
  pid_ = Spawn(child);
  if (pid_ < 0) {
    problem = "could not start " + program_;
    return kNone;
  }
  double seconds = kNone;
  while (true) {
    if (FileSize(report) > 0) {
      // Taken before the window search and the focus calls below, so xdotool's own time is not in
      // the figure.
      seconds = SecondsSince(start);
      break;
    }
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      problem = "the editor ended before it painted: " + ReadWholeFile(dir_ + "/editor.out");
      return kNone;
    }
    if (SecondsSince(start) > timeout) {
      timedOut = true;
      problem = "no paint within " + Format(Unit::Seconds, timeout);
      Close();
      return kNone;
    }
    Sleep(0.0005);
  }
  // Skips the first eight characters of the report and reads the number after them.
  std::istringstream(ReadWholeFile(report).substr(8)) >> shownLength;
  if (!WaitWindow("^Nudax editor", true, 10, &window_)) {
    problem = "the editor's window was not found";
    Close();
    return kNone;
  }
  std::string geometry;
  Xdotool({"getwindowgeometry", "--shell", window_}, &geometry);
  std::istringstream fields(geometry);
  for (std::string line; std::getline(fields, line);) {
    // "WIDTH=800" gives 800. This is the size at opening; Resize and ViewSize work from it and
    // leave it as it is.
    if (line.starts_with("WIDTH=")) width_ = std::stoi(line.substr(6));
    if (line.starts_with("HEIGHT=")) height_ = std::stoi(line.substr(7));
  }
  // Without a window manager nobody gives the window the keyboard focus: the keys go to it as
  // they would from the user's keyboard (XTest), once it has the focus.
  Xdotool({"windowfocus", "--sync", window_});
  // The View menu from the keyboard opens at its first entry, Underline; Line Numbers follows.
  if (lineNumbers) Xdotool({"key", "alt+v", "Down", "Return"});
  return seconds;
}

bool EditorWindow::IsOpen() {
  // waitpid reaps an ended child as it asks, so pid_ has to be cleared in the same step.
  if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_) {
    pid_ = -1;
    window_.clear();
  }
  return pid_ > 0;
}

void EditorWindow::Close() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  Reap(pid_, 10);
  pid_ = -1;
  window_.clear();
}

bool EditorWindow::Press(Key key) {
  // Indexed by the value of Key, so the order must be that of its enumerators: PageUp is 2,
  // "Prior".
  static constexpr const char* kNames[] = {"ctrl+Home", "ctrl+End", "Prior", "Next"};
  return Xdotool({"key", kNames[static_cast<int>(key)]});
}

bool EditorWindow::Find(const std::string& word, double timeout) {
  // The Find dialog: Ctrl+F, the word, Enter; the match is selected, Right puts the caret after it.
  std::string dialog;
  if (!Xdotool({"key", "ctrl+f"}) || !WaitWindow("^Find$", true, 10, &dialog)) {
    problem = "the Find dialog did not open";
    return false;
  }
  // With no window manager the dialog may not have the focus yet when it shows.
  Xdotool({"windowfocus", "--sync", dialog});
  Xdotool({"type", "--delay", "5", "--", word});
  Xdotool({"key", "Return"});
  // The dialog closing marks the end of the search, which is why the caller's timeout applies
  // here.
  if (!WaitWindow("^Find$", false, timeout)) {
    problem = "the Find dialog did not close";
    return false;
  }
  // "String not found" or another box in the way of the keys.
  Sleep(0.2);
  std::string ids;
  // The pattern "." matches a window with any title. One that is not the editor's is taken for a
  // message box: it is answered with Return and the focus goes back, so that later keys reach the
  // text.
  Xdotool({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid_), "--name", "."}, &ids);
  std::istringstream list(ids);
  for (std::string id; list >> id;) {
    std::string title;
    Xdotool({"getwindowname", id}, &title);
    if (id == window_ || title.starts_with("Nudax editor")) continue;
    problem = "the search showed a box: " + title.substr(0, title.find('\n'));
    Xdotool({"windowfocus", "--sync", id});
    Xdotool({"key", "Return"});
    Xdotool({"windowfocus", "--sync", window_});
    return false;
  }
  Xdotool({"windowfocus", "--sync", window_});
  return Xdotool({"key", "Right"});
}

bool EditorWindow::Type(const std::string& text, int intervalMs) {
  return Xdotool({"type", "--delay", std::to_string(intervalMs), "--", text});
}

bool EditorWindow::Resize(bool narrow) {
  // Reckoned from the width at opening, so narrowing does not add up and the way back is exact:
  // 538 becomes 322.
  const int w = narrow ? width_ * 6 / 10 : width_;
  return Xdotool({"windowsize", window_, std::to_string(w), std::to_string(height_)});
}

std::string EditorWindow::ViewSize() const {
  return std::to_string(width_) + "×" + std::to_string(height_) + " pixels";
}

// --- vim in a terminal ----------------------------------------------------------------------------

VimPane::VimPane(const std::string& vim, int columns, int rows, const std::string& dir)
    : vim_(vim), dir_(dir), socket_(dir + "/tmux.socket"), columns_(columns), rows_(rows) {
  if (FindProgram({"tmux"}).empty()) {
    problem = "tmux is not installed";
    return;
  }
  std::filesystem::create_directories(dir_ + "/home");
  // One session of a fixed size whose pane keeps its place between the runs of vim.
  serverUp_ = Tmux({"-f", "/dev/null", "new-session", "-d", "-s", "bench", "-x", std::to_string(columns_), "-y",
                    std::to_string(rows_), "exec sleep 2147483647"}) &&
              Tmux({"set-option", "-g", "status", "off"}) && Tmux({"set-option", "-g", "remain-on-exit", "on"});
  if (!serverUp_) problem = "could not start tmux: " + ReadWholeFile(dir_ + "/tmux.out");
}

VimPane::~VimPane() {
  // vim has to quit while the server can still pass it keys.
  Close();
  if (serverUp_) Tmux({"kill-server"});
}

bool VimPane::Tmux(std::vector<std::string> args, std::string* out) {
  // A socket of its own means a server of its own, so kill-server in the destructor leaves the
  // user's tmux sessions alone.
  args.insert(args.begin(), {"tmux", "-S", socket_});
  // vim must not reach for an X display (its clipboard), nor read or write the user's files.
  return RunTool(args, dir_ + "/tmux.out", out, {"HOME=" + dir_ + "/home", "TERM=xterm-256color", "DISPLAY"});
}

void VimPane::RemoveSwapFile() {
  if (file_.empty()) return;
  // vim keeps its swap file beside the file: ".NAME.swp" (then .swo, .swn).
  const std::filesystem::path p(file_);
  // With an error_code a missing swap file does not throw. For /d/a.txt the first name tried is
  // /d/.a.txt.swp.
  std::error_code ec;
  for (const char* end : {".swp", ".swo", ".swn"}) {
    std::string name(1, '.');
    name += p.filename().string();
    name += end;
    std::filesystem::remove(p.parent_path() / name, ec);
  }
}

double VimPane::Open(const std::string& file, double timeout) {
  Close();
  problem.clear();
  timedOut = false;
  if (!serverUp_) {
    problem = "no tmux";
    return kNone;
  }
  file_ = file;
  // A swap file left by a killed vim would bring up vim's warning instead of the text.
  RemoveSwapFile();
  // These 40 bytes must fit on the pane's first row to be found there. A file whose first line is
  // empty cannot match and runs to the timeout.
  const std::string first = FirstLine(file, 40);
  const auto start = Clock::now();
  // -k ends the sleep that holds the pane. With exec vim takes the place of the shell, so the
  // pane_pid asked for below is vim's own.
  if (!Tmux({"respawn-pane", "-k", "-t", "bench:0", "exec " + vim_ + " -u NONE -N -c 'set wrap' '" + file + "'"})) {
    problem = "could not start vim in tmux";
    return kNone;
  }
  double seconds = kNone;
  while (true) {
    std::string screen;
    Tmux({"capture-pane", "-p", "-t", "bench:0"}, &screen);
    if (!first.empty() && screen.starts_with(first)) {
      seconds = SecondsSince(start);
      break;
    }
    if (SecondsSince(start) > timeout) {
      // No return here: the pid is still needed, so that Close below can stop the vim that took
      // too long.
      timedOut = true;
      problem = "the text did not show within " + Format(Unit::Seconds, timeout);
      break;
    }
    Sleep(0.001);
  }
  std::string out;
  Tmux({"display-message", "-p", "-t", "bench:0", "#{pane_pid}"}, &out);
  pid_ = std::atoi(out.c_str());
  if (pid_ <= 0) problem = "no pid for vim";
  if (timedOut) Close();
  return seconds;
}

bool VimPane::IsOpen() {
  // vim is a child of the tmux server, not of this process, so waitpid cannot tell; Gone looks
  // instead. The pane then gets its sleep back for the next Open.
  if (pid_ > 0 && Gone(pid_)) {
    pid_ = -1;
    Tmux({"respawn-pane", "-k", "-t", "bench:0", "exec sleep 2147483647"});
    RemoveSwapFile();
  }
  return pid_ > 0;
}

void VimPane::Close() {
  if (pid_ <= 0) return;
  // Ctrl+\ Ctrl+N: normal mode from any mode, with none of Escape's wait for a key sequence.
  Tmux({"send-keys", "-t", "bench:0", "C-\\", "C-n"});
  // -l sends the characters as text and not as the name of a key.
  Tmux({"send-keys", "-t", "bench:0", "-l", ":qa!"});
  Tmux({"send-keys", "-t", "bench:0", "Enter"});
  // Both waits count from here: 30 seconds for vim to quit by itself, then up to 10 more after
  // SIGKILL.
  const auto start = Clock::now();
  while (!Gone(pid_) && SecondsSince(start) < 30) Sleep(0.01);
  if (!Gone(pid_)) ::kill(pid_, SIGKILL);
  while (!Gone(pid_) && SecondsSince(start) < 40) Sleep(0.01);
  pid_ = -1;
  Tmux({"respawn-pane", "-k", "-t", "bench:0", "exec sleep 2147483647"});
  RemoveSwapFile();
}

bool VimPane::Press(Key key) {
  static constexpr const char* kNames[] = {"C-Home", "C-End", "PPage", "NPage"};
  return Tmux({"send-keys", "-t", "bench:0", kNames[static_cast<int>(key)]});
}

bool VimPane::Find(const std::string& word, double) {
  // Returns once the keys are sent, not when the search ends, so the timeout has no use here; the
  // caller waits until vim has settled.
  return Tmux({"send-keys", "-t", "bench:0", "-l", "/" + word}) && Tmux({"send-keys", "-t", "bench:0", "Enter"});
}

// "a" inserts after the cursor, so at the end of a line the text goes behind its last character.
bool VimPane::BeginTyping() { return Tmux({"send-keys", "-t", "bench:0", "-l", "a"}); }

bool VimPane::EndTyping() { return Tmux({"send-keys", "-t", "bench:0", "C-\\", "C-n"}); }

bool VimPane::Type(const std::string& text, int intervalMs) {
  // The deadlines advance by the interval from one starting point, so the time tmux takes comes
  // out of the pause: at 30 ms, a call of 4 ms leaves 26 to sleep. A late key is followed at once
  // by the next.
  auto next = Clock::now();
  for (const char c : text) {
    if (!Tmux({"send-keys", "-t", "bench:0", "-l", std::string(1, c)})) return false;
    next += std::chrono::milliseconds(intervalMs);
    std::this_thread::sleep_until(next);
  }
  return true;
}

bool VimPane::Resize(bool narrow) {
  // 120 columns become 72; the height stays.
  const int c = narrow ? columns_ * 6 / 10 : columns_;
  return Tmux({"resize-window", "-t", "bench:0", "-x", std::to_string(c), "-y", std::to_string(rows_)});
}

std::string VimPane::ViewSize() const { return std::to_string(columns_) + "×" + std::to_string(rows_) + " cells"; }

}  // namespace bench
