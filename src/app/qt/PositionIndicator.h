// The position indicator at the right end of the toolbar row: line, column, the selection's size,
// the encoding, the line ends and Modified, as text and as an accessible label.
#pragma once

#include <QLabel>
#include <functional>

class QToolBar;

namespace nudax {

class TextEditor;

class PositionIndicator : public QLabel {
  Q_OBJECT
 public:
  PositionIndicator(QToolBar* bar, const TextEditor& editor, std::function<bool()> modified);
  // Shows what the editor holds now.
  void Refresh();
  // The text for the editor as it stands.
  QString Describe() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Place();

  QToolBar* bar_;
  const TextEditor& editor_;
  std::function<bool()> modified_;
};

}  // namespace nudax
