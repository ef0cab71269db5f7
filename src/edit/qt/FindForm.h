// FindForm: the Find dialog, with its search text and Match case.
#pragma once

#include "edit/EditDialogs.h"
#include "edit/qt/SearchDialog.h"

class QCheckBox;
class QPushButton;

namespace nudax {

class FindForm : public SearchDialog {
  Q_OBJECT
 public:
  explicit FindForm(QWidget* parent);

  // Shows the dialog modally with FindText = findText; returns how it was hidden.
  FindDialogResult::Button Run(const QString& findText, QSize screen);
  QString FindText() const;
  bool MatchCase() const;

 private:
  QCheckBox* check1_;
  QPushButton* okButton_;
};

}  // namespace nudax
