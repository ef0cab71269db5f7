#include "printhelp/qt/HelpForm.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace nudax {

namespace {

const QColor kHelpBlue(192, 208, 224);

}  // namespace

HelpForm::HelpForm(QWidget* parent)
    // A title bar without a close box or system menu: OK is the way out.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("HelpForm");
  setWindowTitle("Help");
  setModal(true);
  const double px = logicalDpiX() / 1440.0, py = logicalDpiY() / 1440.0;
  auto rect = [&](int left, int top, int width, int height) {
    return QRect(static_cast<int>(left * px + 0.5), static_cast<int>(top * py + 0.5),
                 static_cast<int>(width * px + 0.5), static_cast<int>(height * py + 0.5));
  };
  setFixedSize(rect(0, 0, 7215, 4995).size());

  QPalette pal = palette();
  pal.setColor(QPalette::Window, kHelpBlue);
  pal.setColor(QPalette::Base, kHelpBlue);
  pal.setColor(QPalette::Text, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f = font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);

  helpBox_ = new QPlainTextEdit(this);
  helpBox_->setObjectName("HelpBox");
  helpBox_->setGeometry(rect(0, 0, 7215, 4455));
  helpBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  helpBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  helpBox_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  helpBox_->setTabChangesFocus(true);
  // Read-only stops what typing alone would not (Delete, paste, the context menu's edits);
  // scrolling and selecting by mouse and keys still work.
  helpBox_->setReadOnly(true);
  helpBox_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  helpBox_->installEventFilter(this);

  okButton_ = new QPushButton("OK", this);
  okButton_->setObjectName("Command1");
  okButton_->setGeometry(rect(3000, 4560, 1215, 375));
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void HelpForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred once, on first showing, when the frame is known; afterwards it stays where it was left.
  if (placed_) return;
  placed_ = true;
  if (QScreen* s = screen()) {
    const QRect area = s->geometry();
    const QSize outer = frameGeometry().size();
    move(area.left() + area.width() / 2 - outer.width() / 2, area.top() + area.height() / 2 - outer.height() / 2);
  }
}

void HelpForm::SetText(const QString& text) { helpBox_->setPlainText(text); }

bool HelpForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == helpBox_ && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    // Enter presses the default button, as in any dialog.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      okButton_->click();
      return true;
    }
    // No typed character, Backspace included, reaches the text; Tab still moves on, and Ctrl
    // keys (copy, select all) are left to the read-only box.
    const bool typed = !key->text().isEmpty() && !(key->modifiers() & Qt::ControlModifier);
    if (typed && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return true;
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace nudax
