// Acts on the next modal window (a message box, the file chooser, a dialog) once it is shown.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace nudax::test_support {

// Polls until a modal widget other than `except` is active, then runs act on it (once).
// The application owns the timer, and the timer deletes itself once done: a slot that held the
// timer itself would keep it alive for ever.
inline void WhenModal(std::function<void(QWidget*)> act, QWidget* except = nullptr) {
  auto* timer = new QTimer(QCoreApplication::instance());
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, tries = 0, act, except]() mutable {
    QWidget* w = QApplication::activeModalWidget();
    if ((w && w != except) || ++tries > 500) {
      timer->stop();
      if (w && w != except) act(w);
      timer->deleteLater();
    }
  });
  timer->start();
}

// Presses a standard button of the next message box and records its text and title.
struct BoxSeen {
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

inline std::shared_ptr<BoxSeen> AnswerNextBox(QMessageBox::StandardButton answer) {
  auto seen = std::make_shared<BoxSeen>();
  WhenModal([seen, answer](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) return;
    seen->text = box->text();
    seen->title = box->windowTitle();
    seen->icon = box->icon();
    seen->buttons = box->standardButtons();
    if (box->defaultButton()) seen->defaultButton = box->standardButton(box->defaultButton());
    box->button(answer)->click();
  });
  return seen;
}

}  // namespace nudax::test_support
