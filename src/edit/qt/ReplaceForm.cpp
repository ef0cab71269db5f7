/*
 * Describes the Replace dialog as a table and leaves building and running it to SearchDialog. The
 * constructor then looks up the controls it needs by the names in that table, and Run maps the
 * code of the pressed button to a result. The form's fields keep their contents after the dialog
 * hides, so the getters are read afterwards.
 */
#include "edit/qt/ReplaceForm.h"

#include <QCheckBox>
#include <QPushButton>

namespace nudax {

namespace {

enum Code { kVerify = 1, kReplaceAll, kCancel };

// Order matters to the base class: a label precedes its text box, the frame precedes its option,
// and the first text box becomes the search text.
constexpr ControlSpec kControls[] = {
    {ControlKind::Label, "Label1", "Find What:", 120, 120, 975, 255},
    {ControlKind::TextBox, "FindText", "Find What", 1440, 120, 3495, 285},
    {ControlKind::Label, "Label2", "Replace With:", 120, 480, 1335, 255},
    {ControlKind::TextBox, "ReplaceText", "Replace With", 1440, 480, 3495, 285},
    {ControlKind::Frame, "Frame2", "Search", 120, 960, 2295, 735},
    {ControlKind::Option, "Option1", "In this file", 120, 360, 1215, 255},
    {ControlKind::Check, "Check1", "Match case", 2520, 1440, 1335, 375},
    {ControlKind::Button, "VerifyButton", "Verify", 5160, 120, 1215, 375, kVerify},
    {ControlKind::Button, "ReplaceAllButton", "Replace All", 5160, 600, 1215, 375, kReplaceAll},
    {ControlKind::Button, "CancelButton", "Cancel", 5160, 1080, 1215, 375, kCancel},
};

}  // namespace

ReplaceForm::ReplaceForm(QWidget* parent) : SearchDialog(parent, "Replace", QSize(6525, 1845), kControls) {
  setObjectName("ReplaceForm");
  // These names must match the table, since findChild gives null for an unknown one.
  replaceText_ = findChild<QLineEdit*>("ReplaceText");
  check1_ = findChild<QCheckBox*>("Check1");
  verifyButton_ = findChild<QPushButton*>("VerifyButton");
}

ReplaceDialogResult::Button ReplaceForm::Run(const QString& findText, QSize screen) {
  // The parameter hides the accessor of the same name, hence this->.
  this->findText()->setText(findText);
  switch (RunModal(screen, verifyButton_)) {
    case kVerify:
      return ReplaceDialogResult::Button::Verify;
    case kReplaceAll:
      return ReplaceDialogResult::Button::ReplaceAll;
    case kCancel:
      return ReplaceDialogResult::Button::Cancel;
    default:
      return ReplaceDialogResult::Button::Closed;
  }
}

QString ReplaceForm::FindText() const { return findText()->text(); }
QString ReplaceForm::ReplaceText() const { return replaceText_->text(); }
bool ReplaceForm::MatchCase() const { return check1_->isChecked(); }

}  // namespace nudax
