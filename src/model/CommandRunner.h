// Runs the program's commands one at a time, whatever started them: a menu, the toolbar, a key, the
// editor, a drop or the file watcher.
#pragma once

#include <deque>
#include <functional>

namespace nudax {

// A command that arrives while another runs (a command's report lets pending events run, and a box
// it shows has a loop of its own) waits until that one has ended, then runs, in order of arrival.
// The window system only hands each trigger to Run; nothing here waits or knows of a toolkit.
class CommandRunner {
 public:
  using Command = std::function<void()>;

  // Runs the command now when none is running, then every command that arrived meanwhile;
  // otherwise it waits its turn and Run returns at once.
  void Run(Command command);
  // Only queues the command; the next Run or Resume runs it.
  void Queue(Command command);
  // Runs the waiting commands unless one is running already.
  void Resume();

  bool Running() const { return running_; }
  bool Waiting() const { return !waiting_.empty(); }
  // The program has ended: what waits is dropped, and nothing runs from now on.
  void Stop();
  bool Stopped() const { return stopped_; }

 private:
  std::deque<Command> waiting_;
  bool running_ = false;
  bool stopped_ = false;
};

}  // namespace nudax
