// What the Find and Replace dialogs share: controls placed in twips from a table, the colours and
// font, a modal run centred on the screen, Enter for the default button and no Esc.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QSize>
#include <span>

class QPushButton;

namespace nudax {

enum class ControlKind { Label, TextBox, Frame, Option, Check, Button };

// One control of a dialog. Places and sizes are in twips, relative to the client area; an Option
// is placed in the Frame listed before it. A TextBox's caption is its accessible name.
struct ControlSpec {
  ControlKind kind;
  const char* name;
  const char* caption;
  int left, top, width, height;
  int code = 0;  // a Button's result code, never 0 (0 is the close box)
};

// A text box that selects its whole text when it gets the focus.
class SelectingLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* e) override;
};

class SearchDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClosedByCloseBox = 0;

  // Twips to pixels at this dialog's logical resolution.
  static void FitCaption(QWidget* w);
  int Pixels(int twips, Qt::Orientation along = Qt::Horizontal) const;

 protected:
  SearchDialog(QWidget* parent, const QString& caption, QSize clientTwips, std::span<const ControlSpec> controls);

  // Shows the dialog modally, centred on a screen of that size, with the focus and the whole text
  // in FindText; returns the code of the button that hid it, or kClosedByCloseBox.
  int RunModal(QSize screen, QPushButton* defaultButton);

  QLineEdit* findText() const { return findText_; }

  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLineEdit* findText_ = nullptr;
};

}  // namespace nudax
