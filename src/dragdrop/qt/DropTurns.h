// The drops' turns on the application's own event loop: a queued call hands one drop to the
// command runner and posts itself again while drops remain, so other events run between two drops.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "dragdrop/Drops.h"
#include "model/CommandRunner.h"
#include "model/Context.h"

namespace nudax {

class DropTurns : public QObject {
 public:
  // ended: the program has ended, and nothing more may run. A drop is a command like any other: one
  // that arrives while a command runs waits for it on the runner.
  DropTurns(Context& c, Drops& drops, CommandRunner& runner, std::function<bool()> ended, QObject* parent = nullptr);

  // Queues a drop and posts a turn for it.
  void Queue(std::vector<std::string> paths);
  // One turn: hands at most one queued drop to the runner. False once the program has ended.
  bool TakeOne();

 private:
  void Post();
  void Turn();

  Context& c_;
  Drops& drops_;
  CommandRunner& runner_;
  std::function<bool()> ended_;
  bool posted_ = false;
};

}  // namespace nudax
