// The two programs the window rows drive with the same keys on the same files: the editor in an X
// window of an X server of our own, and vim in a terminal of a fixed size (a tmux pane).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "Report.h"

namespace bench {

enum class Key { ToStart, ToEnd, PageUp, PageDown };

// Runs a tool to its end, with env as for Child; false when it could not start or did not exit with 0.
// Its standard output and error go to `scratch`, and into *out when given.
bool RunTool(const std::vector<std::string>& argv, const std::string& scratch, std::string* out = nullptr,
             const std::vector<std::string>& env = {});

class Subject {
 public:
  virtual ~Subject() = default;
  virtual std::string Name() const = 0;
  // Starts the program on the file and waits until it shows the text: the wall seconds from the
  // start; NaN when it failed (problem says why) or took longer than timeout (timedOut).
  virtual double Open(const std::string& file, double timeout) = 0;
  virtual void Close() = 0;
  // Running on its file; a program that has ended since (crashed) is closed here.
  virtual bool IsOpen() = 0;
  virtual pid_t Pid() const = 0;
  virtual bool Press(Key key) = 0;
  // The caret to the word, as the user's search puts it there; the search may take timeout seconds.
  virtual bool Find(const std::string& word, double timeout) = 0;
  // Around typing: vim enters and leaves its insert mode; the editor needs nothing.
  virtual bool BeginTyping() { return true; }
  virtual bool EndTyping() { return true; }
  // Each character of text as one key, interval milliseconds apart.
  virtual bool Type(const std::string& text, int intervalMs) = 0;
  // Makes the view narrower (about 60% of its width) or gives it back its width.
  virtual bool Resize(bool narrow) = 0;
  // The size of the view, in words ("538×359 pixels", "120×40 cells").
  virtual std::string ViewSize() const = 0;

  std::string problem;
  bool timedOut = false;
};

// An X server (Xvfb) on a free display of its own, for as long as this lives.
class XServer {
 public:
  explicit XServer(const std::string& scratchDir);
  ~XServer();
  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":N"
  std::string problem;

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The program of this build on the xcb platform, told to report its first paint.
class EditorWindow : public Subject {
 public:
  EditorWindow(const std::string& program, const std::string& display, const std::string& scratchDir);
  ~EditorWindow() override { Close(); }
  std::string Name() const override { return "nudax"; }
  double Open(const std::string& file, double timeout) override;
  void Close() override;
  bool IsOpen() override;
  pid_t Pid() const override { return pid_; }
  bool Press(Key key) override;
  bool Find(const std::string& word, double timeout) override;
  bool Type(const std::string& text, int intervalMs) override;
  bool Resize(bool narrow) override;
  std::string ViewSize() const override;
  long long shownLength = -1;  // the editor's length at its first paint
  bool lineNumbers = false;    // ticks View, Line Numbers once the window shows

 private:
  bool Xdotool(std::vector<std::string> args, std::string* out = nullptr);
  bool WaitWindow(const std::string& name, bool shown, double timeout, std::string* id = nullptr);

  std::string program_, display_, dir_;
  pid_t pid_ = -1;
  std::string window_;
  int width_ = 0, height_ = 0;
};

// vim -u NONE -N -c 'set wrap' in a detached tmux session of a fixed size, with no X display.
class VimPane : public Subject {
 public:
  VimPane(const std::string& vim, int columns, int rows, const std::string& scratchDir);
  ~VimPane() override;
  std::string Name() const override { return vim_; }
  double Open(const std::string& file, double timeout) override;
  void Close() override;
  bool IsOpen() override;
  pid_t Pid() const override { return pid_; }
  bool Press(Key key) override;
  bool Find(const std::string& word, double timeout) override;
  bool BeginTyping() override;
  bool EndTyping() override;
  bool Type(const std::string& text, int intervalMs) override;
  bool Resize(bool narrow) override;
  std::string ViewSize() const override;
  bool ok() const { return serverUp_; }

 private:
  bool Tmux(std::vector<std::string> args, std::string* out = nullptr);
  void RemoveSwapFile();

  std::string vim_, dir_, socket_;
  int columns_, rows_;
  bool serverUp_ = false;
  pid_t pid_ = -1;
  std::string file_;
};

}  // namespace bench
