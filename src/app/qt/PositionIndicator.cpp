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

QStringList PositionIndicator::Forms() const {
  QStringList forms{Describe()};
  for (const std::string& f :
       messages::PositionIndicatorShort(editor_.CaretLine() + 1, editor_.CaretColumn() + 1, editor_.SelectedChars()))
    forms.push_back(QString::fromStdString(f));
  return forms;
}

void PositionIndicator::Refresh() {
  const QString now = Describe();
  if (now == whole_) return;
  whole_ = now;
  setAccessibleName(now);
  setToolTip(now);
  Place();
}

void PositionIndicator::Place() {
  // Between the last button shown and the row's right end, or the overflow button when the
  // buttons do not all fit.
  int used = 0;
  for (QAction* a : bar_->actions())
    if (QWidget* w = bar_->widgetForAction(a); w && w->isVisible()) used = std::max(used, w->geometry().right() + 1);
  int end = bar_->width();
  for (const QWidget* w : bar_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w != this && w->isVisible() && !w->isWindow() && w->geometry().left() >= used)
      end = std::min(end, w->geometry().left());
  const int gap = 6;
  const int room = std::max(0, end - used - 2 * gap);
  QString shown;
  for (const QString& form : Forms()) {
    if (fontMetrics().horizontalAdvance(form) + 2 * margin() + 2 <= room) {
      shown = form;
      break;
    }
  }
  setText(shown);
  const int width = shown.isEmpty() ? 0 : std::min(room, sizeHint().width());
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setGeometry(end - gap - width, 0, width, bar_->height());
}

bool PositionIndicator::eventFilter(QObject* watched, QEvent* e) {
  if (watched == bar_ && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)) {
    Place();
    // The row lays its buttons out (and shows or hides its overflow button) after this filter.
    QMetaObject::invokeMethod(
        this, [this] { Place(); }, Qt::QueuedConnection);
  }
  return QLabel::eventFilter(watched, e);
}

}  // namespace nudax
