/*
 * Shows a growing list of found places as a flat table, with a summary line, a progress bar and a
 * Stop button above it. The owner calls Start to empty the list, appends batches through the model
 * and calls SetProgress after them, which also sizes the columns once the first rows are in. The
 * model hands each line's mark to the delegate, which draws the found part in bold on a tint. The
 * pane opens no file and stops no work itself: it only emits chosen with a row number, or
 * stopRequested.
 */
#include "files/qt/FoundPane.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/qt/TextCodec.h"

namespace nudax {

namespace {

// Draws a line with its found part marked, in the palette's colours, so a dark theme works.
class MarkedLine : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Without a mark there is nothing to set off, so the standard drawing does the whole cell.
    const QVariant mark = index.data(FoundModel::kMarkRole);
    if (!mark.isValid()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const QString text = o.text;
    // With its text cleared, the style paints just the background and the selection; the words are
    // drawn below in three parts, since they need two fonts.
    o.text.clear();
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &o, w).adjusted(2, 0, -2, 0);
    const QPoint m = mark.toPoint();
    // The mark holds a start and a length in characters: for "int main()" and a mark of 4, 4 the
    // parts are "int ", "main" and "()".
    const QString before = text.left(m.x()), found = text.mid(m.x(), m.y()), after = text.mid(m.x() + m.y());
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    const QColor ink = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QFont bold = o.font;
    bold.setBold(true);
    // The clip cuts a long line at the cell's edge. Saving and restoring the painter keeps this
    // clip, pen and font from reaching the cells drawn next.
    painter->save();
    painter->setClipRect(r);
    int x = r.left();
    // Centres the letters in the cell: with height 20, ascent 12 and descent 4 the baseline lies
    // 14 below the top, leaving 2 free above and below.
    const int baseline = r.top() + (r.height() + o.fontMetrics.ascent() - o.fontMetrics.descent()) / 2;
    painter->setPen(ink);
    painter->setFont(o.font);
    painter->drawText(x, baseline, before);
    x += o.fontMetrics.horizontalAdvance(before);
    const QFontMetrics bm(bold);
    // Measured in the bold font it is drawn with, otherwise the text after it would start in the
    // wrong place.
    const int fw = bm.horizontalAdvance(found);
    // The found part on the link colour's tint when not selected: readable on light and dark.
    QColor back = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Link);
    back.setAlpha(selected ? 60 : 70);
    painter->fillRect(QRect(x, r.top() + 1, fw, r.height() - 2), back);
    painter->setFont(bold);
    painter->drawText(x, baseline, found);
    x += fw;
    painter->setFont(o.font);
    painter->drawText(x, baseline, after);
    painter->restore();
  }
};

}  // namespace

int FoundModel::rowCount(const QModelIndex& parent) const {
  // Rows have no children, so a valid parent gets 0; the view would otherwise see the whole list
  // again beneath each row.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}
int FoundModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant FoundModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const FoundRow& r = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    switch (index.column()) {
      case kFile:
        return ToDisplay(r.path);
      case kLine:
        return QString::number(r.line);
      default:
        return r.text;
    }
  }
  if (role == Qt::ToolTipRole && index.column() == kFile) return ToDisplay(r.path);
  if (role == Qt::TextAlignmentRole && index.column() == kLine)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role == kMarkRole && index.column() == kText) return QPoint(r.markFrom, r.markLength);
  return {};
}

QVariant FoundModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kFile:
      return tr("File");
    case kLine:
      return tr("Line");
    default:
      return tr("Text");
  }
}

// The four containers must be emptied together: fileOf_ runs parallel to rows_, and its numbers,
// like those in fileIndex_, are places in files_.
void FoundModel::Clear() {
  beginResetModel();
  rows_.clear();
  fileOf_.clear();
  files_.clear();
  fileIndex_.clear();
  endResetModel();
}

void FoundModel::Append(std::vector<FoundRow>&& rows) {
  if (rows.empty()) return;
  const int first = static_cast<int>(rows_.size());
  // Qt wants the last new row itself, not the one past it: 5 rows added to 100 are announced as
  // 100 to 104. An empty batch would put the last before the first, hence the early return.
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  for (FoundRow& r : rows) {
    // A path gets a number only when first met: rows from a, b, a give files_ a, b and fileOf_ 0,
    // 1, 0. This has to come before the row is moved away, as it reads the row's path.
    auto [it, added] = fileIndex_.try_emplace(r.path, static_cast<long>(files_.size()));
    if (added) files_.push_back(r.path);
    fileOf_.push_back(it->second);
    rows_.push_back(std::move(r));
  }
  endInsertRows();
}

// The widgets are children of the pane and deleted by Qt. The model is a member, destroyed before
// the base class deletes the children, so it is not deleted twice.
FoundPane::FoundPane(QWidget* parent) : QWidget(parent), model_(this) {
  summary_ = new QLabel(this);
  summary_->setObjectName("FoundSummary");
  summary_->setTextFormat(Qt::PlainText);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("FoundProgress");
  progress_->setMaximumWidth(160);
  progress_->setTextVisible(false);
  stop_ = new QPushButton(tr("&Stop"), this);
  stop_->setObjectName("FoundStop");
  connect(stop_, &QPushButton::clicked, this, &FoundPane::stopRequested);
  view_ = new QTreeView(this);
  view_->setObjectName("FoundList");
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);  // rows of one height: a long list costs nothing to lay out
  view_->setAllColumnsShowFocus(true);
  view_->setModel(&model_);
  view_->setItemDelegateForColumn(FoundModel::kText, new MarkedLine(view_));
  view_->header()->setStretchLastSection(true);
  // The filter sees the list's keys before the list does, so Enter and Escape can be taken here.
  view_->installEventFilter(this);
  connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { emit chosen(i.row()); });
  auto* top = new QHBoxLayout;
  top->addWidget(summary_, 1);
  top->addWidget(progress_);
  top->addWidget(stop_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->addLayout(top);
  layout->addWidget(view_);
}

void FoundPane::Start(bool running) {
  model_.Clear();
  firstRows_ = true;
  stop_->setVisible(running);
  progress_->setVisible(running);
}

void FoundPane::SetProgress(const QString& summary, qint64 done, qint64 total, bool running) {
  summary_->setText(summary);
  stop_->setVisible(running);
  progress_->setVisible(running);
  if (total > 0) {
    progress_->setRange(0, 1000);
    // Scaled to thousandths in 64 bits, so that large totals still fit the bar's int range: 30 of
    // 120 gives 250. A count beyond the total is held at 1000.
    progress_->setValue(static_cast<int>(std::min<qint64>(done, total) * 1000 / total));
  } else {
    progress_->setRange(0, 0);  // busy: how many files a folder holds is not known before the end
  }
  // Done once a list, and only when rows exist to measure; later calls leave the widths alone, so
  // a user's own widths stay while more rows arrive.
  if (firstRows_ && model_.rowCount() > 0) {
    firstRows_ = false;
    view_->resizeColumnToContents(FoundModel::kFile);
    view_->resizeColumnToContents(FoundModel::kLine);
  }
}

bool FoundPane::eventFilter(QObject* watched, QEvent* e) {
  if (watched == view_ && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Without a current row Enter goes on to the view, as there is no row to report.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view_->currentIndex().isValid()) {
      emit chosen(view_->currentIndex().row());
      return true;
    }
    // Sent whether or not a list is being made, so a receiver must accept it when nothing is
    // running.
    if (key == Qt::Key_Escape) {
      emit stopRequested();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace nudax
