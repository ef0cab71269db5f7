// Acts on the next modal window once it shows: the way to drive a dialog whose exec() blocks.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace nudax::testing {

// Polls until a modal widget other than `except` is active, then runs act on it once.
inline void OnNextModal(std::function<void(QWidget*)> act, QWidget* except = nullptr) {
  auto timer = std::make_shared<QTimer>();
  auto tries = std::make_shared<int>(0);
  timer->setInterval(10);
  QObject::connect(timer.get(), &QTimer::timeout, [timer, tries, act, except] {
    QWidget* w = QApplication::activeModalWidget();
    const bool found = w && w != except;
    if (found || ++*tries > 500) {
      timer->stop();
      if (found) act(w);
    }
  });
  timer->start();
}

}  // namespace nudax::testing
