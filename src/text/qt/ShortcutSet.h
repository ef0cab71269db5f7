// The keys the actions of a window own, kept from one key to the next: the control leaves such a
// key to the window's action, and asking must not cost a walk over every object of the window on
// each key. The set is found again only after an action came, went or got other keys.
#pragma once

#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QKeySequence;
class QWidget;

namespace nudax {

class ShortcutSet : public QObject {
 public:
  ShortcutSet();
  ~ShortcutSet() override;

  // Whether an enabled action of `window` (itself or any object under it) has this key alone as
  // one of its shortcuts.
  bool Owns(QWidget* window, QKeyCombination key);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Build(QWidget* window);
  void Watch(QObject* o);

  QPointer<QWidget> window_;
  bool stale_ = true;
  struct Known {
    QPointer<QAction> action;
    QList<QKeySequence> keys;  // its shortcuts when the set was built
  };
  std::vector<Known> actions_;
  QHash<int, std::vector<int>> byKey_;      // a key's combined value → indexes into actions_
  std::vector<QPointer<QObject>> watched_;  // objects whose new or lost actions make the set stale
  // The context of every connection to an action: deleted with the set it was made for.
  std::unique_ptr<QObject> connections_;
};

}  // namespace nudax
