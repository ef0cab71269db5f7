#include "model/CommandRunner.h"

#include <utility>

#include "base/Failure.h"

namespace nudax {

void CommandRunner::Run(Command command) {
  Queue(std::move(command));
  Resume();
}

void CommandRunner::Queue(Command command) {
  if (stopped_ || !command) return;
  waiting_.push_back(std::move(command));
}

void CommandRunner::Resume() {
  if (running_) return;  // the running command's own Run takes the waiting ones when it is done
  running_ = true;
  while (!stopped_ && !waiting_.empty()) {
    Command next = std::move(waiting_.front());
    waiting_.pop_front();
    // Every command reports its own failures; one that escapes must not stop the ones after it.
    Quietly(next);
  }
  running_ = false;
}

void CommandRunner::Stop() {
  stopped_ = true;
  waiting_.clear();
}

}  // namespace nudax
