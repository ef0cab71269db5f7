#include "dragdrop/qt/DropTurns.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include "dragdrop/DropCommands.h"
#include "dragdrop/DropModeTable.h"

namespace nudax {

DropTurns::DropTurns(Context& c, Drops& drops, std::function<bool()> ended, std::function<bool()> nested,
                     QObject* parent)
    : QObject(parent), c_(c), drops_(drops), ended_(std::move(ended)), nested_(std::move(nested)) {
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &DropTurns::Idle);
}

void DropTurns::Queue(std::vector<std::string> paths) {
  if (paths.empty()) return;
  drops_.queue.push_back(std::move(paths));
  Post();
}

bool DropTurns::TakeOne() {
  if (ended_()) return false;
  LookForFiles(c_, drops_, DropModeTable());
  return !ended_();
}

void DropTurns::Post() {
  if (posted_ || ended_()) return;
  posted_ = true;
  QMetaObject::invokeMethod(this, &DropTurns::Turn, Qt::QueuedConnection);
}

void DropTurns::Turn() {
  posted_ = false;
  // A queued call also arrives inside a modal box's loop or a command's pending events; the drop
  // then waits for the outermost loop, where Idle posts it again.
  if (ended_() || nested_()) return;
  if (TakeOne() && !drops_.queue.empty()) Post();
}

void DropTurns::Idle() {
  if (!drops_.queue.empty() && !nested_()) Post();
}

}  // namespace nudax
