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
  pending_ = false;
  const QString now = Describe();
  if (now == whole_) return;
  whole_ = now;
  setAccessibleName(now);
  setToolTip(now);
  Place();
}

void PositionIndicator::Follow() {
  if (pending_) return;
  pending_ = true;
  // The window gathers every update of a turn into one paint: refreshed as that paint begins, the
  // indicator is drawn with the text.
  QWidget* top = window();
  if (watched_ != top) {
    if (watched_) watched_->removeEventFilter(this);
    watched_ = top;
    top->installEventFilter(this);
  }
}

void PositionIndicator::Measure() {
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
  end_ = end - gap;
  room_ = std::max(0, end - used - 2 * gap);
  width_ = -1;
  fits_.clear();
}

void PositionIndicator::Place() {
  if (end_ < 0) Measure();
  const QStringList forms = Forms();
  QString shape = forms.join('\n');
  for (QChar& c : shape)
    if (c.isDigit()) c = u'0';
  auto known = fits_.constFind(shape);
  if (known == fits_.cend()) {
    Fit fit;
    for (int i = 0; i < forms.size(); ++i) {
      if (fontMetrics().horizontalAdvance(forms[i]) + 2 * margin() + 2 <= room_) {
        fit.form = i;
        setText(forms[i]);
        fit.width = std::min(room_, sizeHint().width());
        break;
      }
    }
    known = fits_.insert(shape, fit);
  }
  const Fit fit = *known;
  setText(fit.form < 0 ? QString() : forms[fit.form]);
  const int width = std::max(width_, fit.width);
  if (width == width_) return;
  width_ = width;
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A fixed size: a new text then asks the row for no new layout.
  setFixedSize(width, bar_->height());
  move(end_ - width, 0);
}

void PositionIndicator::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  // Texts of another font take other widths.
  if (e->type() == QEvent::FontChange && end_ >= 0) {
    Measure();
    Place();
  }
}

bool PositionIndicator::eventFilter(QObject* watched, QEvent* e) {
  if (watched == bar_ && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)) {
    auto again = [this] {
      Measure();
      Place();
    };
    again();
    // The row lays its buttons out (and shows or hides its overflow button) after this filter.
    QMetaObject::invokeMethod(this, again, Qt::QueuedConnection);
  }
  if (watched == watched_ && e->type() == QEvent::UpdateRequest && pending_) Refresh();
  return QLabel::eventFilter(watched, e);
}

}  // namespace nudax
