// The position indicator at the right end of the toolbar row: line, column, the selection's size,
// the encoding, the line ends and Modified, as text and as an accessible label. Where the row has
// too little room it shows the most useful form that fits (line and column first), never over a
// button, and the whole text in its tooltip. A key's move shows in the same frame as the text it
// moved in: the indicator follows just before the window paints.
#pragma once

#include <QLabel>
#include <QPointer>
#include <functional>
#include <vector>

class QToolBar;

namespace nudax {

class TextEditor;

class PositionIndicator : public QLabel {
  Q_OBJECT
 public:
  PositionIndicator(QToolBar* bar, const TextEditor& editor, std::function<bool()> modified);
  // Shows what the editor holds now.
  void Refresh();
  // The editor moved or changed: shown before the window's next paint, once for any number of calls.
  void Follow();
  // The whole text for the editor as it stands, and the shorter forms after it, longest first.
  QString Describe() const;
  QStringList Forms() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Measure();  // the room the row's buttons leave
  void Place();

  QString whole_;  // the whole text, as last described
  bool pending_ = false;
  QPointer<QObject> watched_;  // the window whose paints Follow waits for
  // The room last measured, and the lengths of the forms last placed with the one shown: forms of
  // the same lengths take the same width (digits are as wide as each other), so a key's move costs
  // no measuring of text and no layout of the row.
  int end_ = -1, room_ = 0;
  std::vector<qsizetype> lengths_;
  int shownForm_ = -1;
  QToolBar* bar_;
  const TextEditor& editor_;
  std::function<bool()> modified_;
};

}  // namespace nudax
