#include "text/qt/ShortcutSet.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QWidget>
#include <algorithm>

namespace nudax {

ShortcutSet::ShortcutSet() = default;

ShortcutSet::~ShortcutSet() {
  for (const QPointer<QObject>& o : watched_)
    if (o) o->removeEventFilter(this);
}

bool ShortcutSet::Owns(QWidget* window, QKeyCombination key) {
  if (!window) return false;
  if (stale_ || window_ != window) Build(window);
  const auto it = byKey_.constFind(key.toCombined());
  if (it == byKey_.constEnd()) return false;
  return std::any_of(it->begin(), it->end(), [this](int i) {
    const QAction* a = actions_[static_cast<size_t>(i)].action;
    return a && a->isEnabled();
  });
}

void ShortcutSet::Build(QWidget* window) {
  for (const QPointer<QObject>& o : watched_)
    if (o) o->removeEventFilter(this);
  watched_.clear();
  actions_.clear();
  byKey_.clear();
  connections_ = std::make_unique<QObject>();
  window_ = window;
  stale_ = false;
  Watch(window);
  for (QAction* a : window->findChildren<QAction*>()) {
    const int index = static_cast<int>(actions_.size());
    actions_.push_back({a, a->shortcuts()});
    for (const QKeySequence& seq : actions_.back().keys)
      if (seq.count() == 1) byKey_[seq[0].toCombined()].push_back(index);
    // Its keys changed (not only its state, which is read when asked), or it is gone.
    connect(a, &QAction::changed, connections_.get(), [this, index] {
      const Known& k = actions_[static_cast<size_t>(index)];
      if (!k.action || k.action->shortcuts() != k.keys) stale_ = true;
    });
    connect(a, &QObject::destroyed, connections_.get(), [this] { stale_ = true; });
    // The menus and bars that hold actions may be given more.
    for (QObject* holder : a->associatedObjects()) Watch(holder);
  }
}

void ShortcutSet::Watch(QObject* o) {
  if (std::find(watched_.begin(), watched_.end(), o) != watched_.end()) return;
  watched_.emplace_back(o);
  o->installEventFilter(this);
}

bool ShortcutSet::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
      stale_ = true;
      break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
      // Only the window's own children: a new action, or a new widget that may hold some.
      if (watched == window_) stale_ = true;
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace nudax
