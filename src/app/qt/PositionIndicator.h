// The position indicator at the right end of the toolbar row: line, column, the selection's size,
// the encoding, the line ends and Modified, as text and as an accessible label. Where the row has
// too little room it shows the most useful form that fits (line and column first), never over a
// button, and the whole text in its tooltip. A key's move shows in the same frame as the text it
// moved in: the indicator follows just before the window paints.
#pragma once

#include <QLabel>
#include <QHash>
#include <QPointer>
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
  // The editor moved or changed: shown before the window's next paint, once for any number of calls.
  void Follow();
  // The whole text for the editor as it stands, and the shorter forms after it, longest first.
  QString Describe() const;
  QStringList Forms() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Measure();  // the room the row's buttons leave
  void Place();

  QString whole_;  // the whole text, as last described
  bool pending_ = false;
  QPointer<QObject> watched_;  // the window whose paints Follow waits for
  // The room last measured, and for each shape of the forms (their texts with every digit a 0: digits
  // are as wide as each other) the form that fits and its width. The label keeps the widest width it
  // had in this room, its text at the right end: a jump between a short and a long line number
  // (Ctrl+Home, Ctrl+End) costs no measuring of text, no resize and no layout of the row.
  struct Fit {
    int form = -1;  // -1: none fits
    int width = 0;
  };
  int end_ = -1, room_ = 0, width_ = -1;
  QHash<QString, Fit> fits_;
  QToolBar* bar_;
  const TextEditor& editor_;
  std::function<bool()> modified_;
};

}  // namespace nudax
