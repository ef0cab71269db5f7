// The position indicator at the right end of the toolbar row: line, column, the selection's size,
// the encoding, the line ends and Modified, as text and as an accessible label. Where the row has
// too little room it shows the most useful form that fits (line and column first), never over a
// button, and the whole text in its tooltip.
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
  // The whole text for the editor as it stands, and the shorter forms after it, longest first.
  QString Describe() const;
  QStringList Forms() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Place();

  QString whole_;  // the whole text, as last described
  QToolBar* bar_;
  const TextEditor& editor_;
  std::function<bool()> modified_;
};

}  // namespace nudax
