#include "app/qt/PositionIndicator.h"

#include <QEvent>
#include <QToolBar>
#include <algorithm>

#include "model/Messages.h"
#include "text/qt/TextEditor.h"

namespace nudax {

PositionIndicator::PositionIndicator(QToolBar* bar, const TextEditor& editor, std::function<bool()> modified)
    : QLabel(bar), bar_(bar), editor_(editor), modified_(std::move(modified)) {
  setObjectName("PositionLabel");
  setTextFormat(Qt::PlainText);
  // A child of the toolbar placed over its free right end, not one of its twenty positions.
  bar_->installEventFilter(this);
  Refresh();
}

QString PositionIndicator::Describe() const {
  const auto ends = static_cast<std::size_t>(editor_.LineEndKind());
  const std::string s = messages::PositionIndicator(editor_.CaretLine() + 1, editor_.CaretColumn() + 1,
                                                    editor_.SelectedChars(), editor_.encoding() == Encoding::Utf8,
                                                    messages::kLineEndNames[ends], modified_ && modified_());
  return QString::fromStdString(s);
}

void PositionIndicator::Refresh() {
  const QString now = Describe();
  if (now == text()) return;
  setText(now);
  setAccessibleName(now);
  Place();
}

void PositionIndicator::Place() {
  // Right-aligned in the toolbar row, never over its last button.
  int used = 0;
  for (QAction* a : bar_->actions())
    if (QWidget* w = bar_->widgetForAction(a); w && w->isVisible()) used = std::max(used, w->geometry().right() + 1);
  const int margin = 6;
  const int width = std::min(sizeHint().width(), std::max(0, bar_->width() - used - 2 * margin));
  // Where the row has too little room, the line and column are the part kept.
  setAlignment((width < sizeHint().width() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  setGeometry(bar_->width() - margin - width, 0, width, bar_->height());
}

bool PositionIndicator::eventFilter(QObject* watched, QEvent* e) {
  if (watched == bar_ && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)) Place();
  return QLabel::eventFilter(watched, e);
}

}  // namespace nudax
