// ReplaceForm: the Replace dialog, with its search text, replacement and Match case.
#pragma once

#include "edit/EditDialogs.h"
#include "edit/qt/SearchDialog.h"

class QCheckBox;
class QPushButton;

namespace nudax {

class ReplaceForm : public SearchDialog {
  Q_OBJECT
 public:
  explicit ReplaceForm(QWidget* parent);

  // Shows the dialog modally with FindText = findText; ReplaceText keeps what it held.
  ReplaceDialogResult::Button Run(const QString& findText, QSize screen);
  QString FindText() const;
  QString ReplaceText() const;
  bool MatchCase() const;

 private:
  QLineEdit* replaceText_;
  QCheckBox* check1_;
  QPushButton* verifyButton_;
};

}  // namespace nudax
