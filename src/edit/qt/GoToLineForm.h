// The "Go to Line" box: a line number between 1 and the text's line count.
#pragma once

#include <QDialog>

#include "base/Pos.h"

class QSpinBox;

namespace nudax {

class GoToLineForm : public QDialog {
  Q_OBJECT
 public:
  GoToLineForm(QWidget* parent, Pos current, Pos lines);
  // Shows the box modally: the chosen line, or 0 when it was cancelled.
  Pos Run();
  QSpinBox* NumberBox() const { return number_; }

 private:
  QSpinBox* number_;
};

}  // namespace nudax
