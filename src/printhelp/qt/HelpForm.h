// HelpForm: the help text in a box that takes no typing, and an OK button.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace nudax {

class HelpForm : public QDialog {
  Q_OBJECT
 public:
  explicit HelpForm(QWidget* parent);

  // Replaces what the box shows; the text's CR LF pairs are its line ends.
  void SetText(const QString& text);
  QPlainTextEdit* helpBox() const { return helpBox_; }
  QPushButton* okButton() const { return okButton_; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QPlainTextEdit* helpBox_ = nullptr;
  QPushButton* okButton_ = nullptr;
  bool placed_ = false;
};

}  // namespace nudax
