/*
 * Builds a small fixed-size modal box around one spin box and turns its outcome into a line
 * number. The constructor settles the range from the line count, and Run reads the box once the
 * dialog has closed. Because the range starts at 1, the 0 returned for a cancel can't be mistaken
 * for a line.
 */
#include "edit/qt/GoToLineForm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "model/Messages.h"

namespace nudax {

namespace {
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

GoToLineForm::GoToLineForm(QWidget* parent, Pos current, Pos lines) : QDialog(parent) {
  setObjectName("GoToLineForm");
  setWindowTitle(Q(messages::kGoToLineTitle));
  // A spin box counts in ints: a text of more lines offers the first INT_MAX.
  const int most = static_cast<int>(std::clamp<Pos>(lines, 1, INT_MAX));
  number_ = new QSpinBox(this);
  number_->setObjectName("LineNumber");
  number_->setRange(1, most);
  // With 0 lines the range is 1 to 1, so a current line of 0 or 5 shows as 1.
  number_->setValue(static_cast<int>(std::clamp<Pos>(current, 1, most)));
  number_->selectAll();
  auto* label = new QLabel(Q(messages::kGoToLineLabel).arg(most), this);
  label->setBuddy(number_);
  number_->setAccessibleName(label->text());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(number_);
  layout->addWidget(buttons);
  setFixedSize(sizeHint());
}

Pos GoToLineForm::Run() {
  number_->setFocus();
  if (exec() != QDialog::Accepted) return 0;
  // Takes in digits still being typed, so value() agrees with the visible text.
  number_->interpretText();
  return number_->value();
}

}  // namespace nudax
