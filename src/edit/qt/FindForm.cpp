/*
 * Describes the Find dialog as a table of controls, runs it modally and turns the resulting code
 * into a button value. The text and the check box are read separately after Run, so the form must
 * still exist then.
 */
#include "edit/qt/FindForm.h"

#include <QCheckBox>
#include <QPushButton>

namespace nudax {

namespace {

enum Code { kOk = 1, kCancel };

// The second column is the object name that findChild looks up; the buttons end with the code that
// Run switches on.
constexpr ControlSpec kControls[] = {
    {ControlKind::Label, "Label1", "Find What:", 120, 120, 975, 255},
    {ControlKind::TextBox, "FindText", "Find What", 1200, 120, 3135, 285},
    {ControlKind::Frame, "Frame2", "Search", 120, 480, 2295, 735},
    {ControlKind::Option, "Option1", "In this file", 120, 360, 1215, 255},
    {ControlKind::Check, "Check1", "Match case", 2520, 960, 1335, 375},
    {ControlKind::Button, "OkButton", "OK", 4560, 120, 1095, 375, kOk},
    {ControlKind::Button, "CancelButton", "Cancel", 4560, 600, 1095, 375, kCancel},
};

}  // namespace

FindForm::FindForm(QWidget* parent) : SearchDialog(parent, "Find", QSize(5745, 1365), kControls) {
  setObjectName("FindForm");
  // The name must match its row in kControls: findChild returns null for an unknown one, and
  // MatchCase uses the pointer unchecked.
  check1_ = findChild<QCheckBox*>("Check1");
  okButton_ = findChild<QPushButton*>("OkButton");
}

FindDialogResult::Button FindForm::Run(const QString& findText, QSize screen) {
  // The parameter hides the function of the same name, hence the this->.
  this->findText()->setText(findText);
  switch (RunModal(screen, okButton_)) {
    case kOk:
      return FindDialogResult::Button::Ok;
    case kCancel:
      return FindDialogResult::Button::Cancel;
    default:
      return FindDialogResult::Button::Closed;
  }
}

QString FindForm::FindText() const { return findText()->text(); }
bool FindForm::MatchCase() const { return check1_->isChecked(); }

}  // namespace nudax
