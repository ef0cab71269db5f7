#include "dragdrop/qt/DropTurns.h"

#include "dragdrop/DropCommands.h"
#include "dragdrop/DropModeTable.h"

namespace nudax {

DropTurns::DropTurns(Context& c, Drops& drops, CommandRunner& runner, std::function<bool()> ended, QObject* parent)
    : QObject(parent), c_(c), drops_(drops), runner_(runner), ended_(std::move(ended)) {}

void DropTurns::Queue(std::vector<std::string> paths) {
  if (paths.empty()) return;
  drops_.queue.push_back(std::move(paths));
  Post();
}

bool DropTurns::TakeOne() {
  if (ended_()) return false;
  runner_.Run([this] { LookForFiles(c_, drops_, DropModeTable()); });
  return !ended_();
}

void DropTurns::Post() {
  if (posted_ || ended_()) return;
  posted_ = true;
  QMetaObject::invokeMethod(this, &DropTurns::Turn, Qt::QueuedConnection);
}

void DropTurns::Turn() {
  posted_ = false;
  if (ended_()) return;
  // A turn that arrives while a command runs (in its report's events, or a box's loop) waits on
  // the runner; the next drop's turn is posted once this one has been taken.
  runner_.Run([this] {
    LookForFiles(c_, drops_, DropModeTable());
    if (!drops_.queue.empty()) Post();
  });
}

}  // namespace nudax
