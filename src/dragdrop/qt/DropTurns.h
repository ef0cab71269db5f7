// The drops' turns on the application's own event loop: a queued call takes one drop and posts
// itself again while drops remain, so other events run between two drops.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "dragdrop/Drops.h"
#include "model/Context.h"

namespace nudax {

class DropTurns : public QObject {
 public:
  // ended: the program has ended, and nothing more may run. nested: a command is letting pending
  // events run (or a modal box is open), so a drop waits until it has returned.
  DropTurns(Context& c, Drops& drops, std::function<bool()> ended, std::function<bool()> nested,
            QObject* parent = nullptr);

  // Queues a drop and posts a turn for it.
  void Queue(std::vector<std::string> paths);
  // One turn: takes at most one queued drop. False once the program has ended.
  bool TakeOne();

 private:
  void Post();
  void Turn();
  // Back at the outermost loop with nothing else to do: a turn that found a command running is
  // posted again.
  void Idle();

  Context& c_;
  Drops& drops_;
  std::function<bool()> ended_, nested_;
  bool posted_ = false;
};

}  // namespace nudax
