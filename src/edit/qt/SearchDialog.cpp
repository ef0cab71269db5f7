/*
 * Turns a table of control descriptions into a fixed-size dialog and runs it modally. The
 * constructor makes one widget for each entry, converting its place from twips to pixels, and
 * wires each button to end the dialog with its own code. RunModal returns that code from exec(),
 * or 0 after the close box. The first text box of the table is remembered as the search text,
 * which is selected again on each run and each activation.
 */
#include "edit/qt/SearchDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cmath>

namespace nudax {

namespace {

const QColor kBackground(192, 208, 224);

QFont DialogFont() {
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  font.setBold(true);
  return font;
}

}  // namespace

// The base class handles the focus first, so that its own cursor and selection handling can't undo
// the selection made here.
void SelectingLineEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  selectAll();
}

SearchDialog::SearchDialog(QWidget* parent, const QString& caption, QSize clientTwips,
                           std::span<const ControlSpec> controls)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(caption);
  setFont(DialogFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
  setSizeGripEnabled(false);
  setFixedSize(Pixels(clientTwips.width()), Pixels(clientTwips.height(), Qt::Vertical));

  QWidget* frame = nullptr;
  QLabel* label = nullptr;  // each label names the text box that follows it
  for (const ControlSpec& spec : controls) {
    const QString caption = QString::fromUtf8(spec.caption);
    // An option's coordinates count from the frame's corner, so it must be the frame's child;
    // without an earlier frame it sits on the dialog itself.
    QWidget* parentOfControl = spec.kind == ControlKind::Option && frame ? frame : this;
    QWidget* w = nullptr;
    switch (spec.kind) {
      case ControlKind::Label:
        w = label = new QLabel(caption, parentOfControl);
        break;
      case ControlKind::TextBox: {
        auto* box = new SelectingLineEdit(parentOfControl);
        box->setAccessibleName(caption);
        if (label) label->setBuddy(box);
        if (!findText_) findText_ = box;
        w = box;
        break;
      }
      case ControlKind::Frame:
        w = frame = new QGroupBox(caption, parentOfControl);
        break;
      case ControlKind::Option: {
        auto* option = new QRadioButton(caption, parentOfControl);
        option->setChecked(true);
        w = option;
        break;
      }
      case ControlKind::Check:
        w = new QCheckBox(caption, parentOfControl);
        break;
      case ControlKind::Button: {
        auto* button = new QPushButton(caption, parentOfControl);
        // Copied so that the click handler, which outlives this loop, holds no reference to the
        // table entry.
        const int code = spec.code;
        connect(button, &QPushButton::clicked, this, [this, code] { done(code); });
        w = button;
        break;
      }
    }
    w->setObjectName(QString::fromUtf8(spec.name));
    w->setGeometry(Pixels(spec.left), Pixels(spec.top, Qt::Vertical), Pixels(spec.width),
                   Pixels(spec.height, Qt::Vertical));
    // Only controls that draw their caption inside their own width are fitted; a text box's
    // caption is never drawn.
    if (spec.kind != ControlKind::TextBox && spec.kind != ControlKind::Frame) FitCaption(w);
  }
}

void SearchDialog::FitCaption(QWidget* w) {
  // The desktop's sans-serif font is wider than the one these places were made for: a caption that
  // would be clipped is set a little smaller instead.
  QFont font = w->font();
  // Starting from 8.25 points, at most nine steps of 0.25 bring the font down to 6.0, where
  // shrinking stops even if the caption is still too wide.
  while (w->sizeHint().width() > w->width() && font.pointSizeF() > 6.0) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
    w->setFont(font);
  }
}

int SearchDialog::Pixels(int twips, Qt::Orientation along) const {
  const int dpi = along == Qt::Horizontal ? logicalDpiX() : logicalDpiY();
  // A twip is 1/1440 inch: 1215 twips at 96 dpi give 81 pixels, and 285 at 120 dpi give 23.75,
  // rounded to 24.
  return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / 1440.0));
}

// Needs a table with at least one text box, since findText_ is used here without a check.
int SearchDialog::RunModal(QSize screen, QPushButton* defaultButton) {
  const QSize outer = frameGeometry().size();
  move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
  defaultButton->setDefault(true);
  findText_->setFocus(Qt::OtherFocusReason);
  findText_->selectAll();
  return exec();
}

bool SearchDialog::event(QEvent* e) {
  // Each time the dialog becomes active, typing replaces the whole search text.
  if (e->type() == QEvent::WindowActivate && findText_) findText_->selectAll();
  return QDialog::event(e);
}

void SearchDialog::keyPressEvent(QKeyEvent* e) {
  // No button is bound to Esc; only a button or the close box hides the dialog.
  if (e->key() == Qt::Key_Escape) {
    // Handled here because QDialog's own key handling would reject the dialog on Esc; other keys,
    // Enter among them, still go there.
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace nudax
