// Keys and mouse buttons for the editor that arrive while a command runs wait, as every command
// does, and reach the editor in their order once it has ended.
#pragma once

#include <QEvent>
#include <QObject>

#include "model/CommandRunner.h"

namespace nudax {

class HeldInput : public QObject {
 public:
  explicit HeldInput(CommandRunner& runner, QObject* parent = nullptr) : QObject(parent), runner_(runner) {}
  // Holds the input of this widget (the editor, and its viewport where the mouse lands).
  void Hold(QObject* widget) { widget->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  CommandRunner& runner_;
  QEvent* replaying_ = nullptr;  // the held event now reaching the editor
};

}  // namespace nudax
