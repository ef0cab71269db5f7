#include "app/qt/HeldInput.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <memory>

namespace nudax {

namespace {

// What edits the text or moves the caret: a command's work on the editor must not be mixed with
// it. The wheel and a hovering mouse only move the view, and keep the window alive.
bool Edits(const QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::MouseMove:
      return static_cast<const QMouseEvent*>(e)->buttons() != Qt::NoButton;
    default:
      return false;
  }
}

}  // namespace

bool HeldInput::eventFilter(QObject* watched, QEvent* e) {
  if (!Edits(e) || e == replaying_ || !runner_.Running()) return QObject::eventFilter(watched, e);
  std::shared_ptr<QEvent> copy(e->clone());
  runner_.Queue([this, target = QPointer<QObject>(watched), copy] {
    if (!target) return;
    replaying_ = copy.get();
    QCoreApplication::sendEvent(target, copy.get());
    replaying_ = nullptr;
  });
  return true;
}

}  // namespace nudax
