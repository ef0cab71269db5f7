// Acts on the next modal window (a message box, the file chooser, a dialog) once it is shown.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace nudax::testing {

// Polls until a modal widget other than `except` is active, then runs act on it (once).
inline void WhenModal(std::function<void(QWidget*)> act, QWidget* except = nullptr) {
  auto timer = std::make_shared<QTimer>();
  auto tries = std::make_shared<int>(0);
  timer->setInterval(10);
  QObject::connect(timer.get(), &QTimer::timeout, [timer, tries, act, except] {
    QWidget* w = QApplication::activeModalWidget();
    if ((w && w != except) || ++*tries > 500) {
      timer->stop();
      if (w && w != except) act(w);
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

}  // namespace nudax::testing
