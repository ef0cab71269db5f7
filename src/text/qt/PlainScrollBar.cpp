#include "text/qt/PlainScrollBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyleOption>
#include <algorithm>

namespace nudax {

namespace {

// A raised part (the handle, an arrow button): its fill, a line of the palette's dark colour
// around it; darker while pressed.
void DrawRaised(const QStyleOption& option, QPainter& painter) {
  QColor fill = option.palette.color(QPalette::Button);
  if (option.state & QStyle::State_Sunken) fill = fill.darker(120);
  painter.fillRect(option.rect, option.palette.color(QPalette::Dark));
  painter.fillRect(option.rect.adjusted(1, 1, -1, -1), fill);
}

// The arrow of a button, pointing away from the handle, in the colour of the button's text.
void DrawArrow(const QStyleOption& option, QPainter& painter, bool towardsStart) {
  const QRect r = option.rect;
  const bool across = option.state & QStyle::State_Horizontal;
  const int size = std::max(2, std::min(r.width(), r.height()) / 4);
  const QPoint c = r.center();
  QPolygon tip;
  if (across) {
    const int d = towardsStart ? -1 : 1;
    tip << QPoint(c.x() + d * size / 2, c.y()) << QPoint(c.x() - d * size / 2, c.y() - size)
        << QPoint(c.x() - d * size / 2, c.y() + size);
  } else {
    const int d = towardsStart ? -1 : 1;
    tip << QPoint(c.x(), c.y() + d * size / 2) << QPoint(c.x() - size, c.y() - d * size / 2)
        << QPoint(c.x() + size, c.y() - d * size / 2);
  }
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(option.palette.color((option.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled,
                                        QPalette::ButtonText));
  painter.drawPolygon(tip);
  painter.restore();
}

}  // namespace

void PlainScrollBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const {
  switch (element) {
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage: {
      // The groove: a shade darker than the window, darker still while pressed.
      const QColor groove = option->palette.color(QPalette::Window).darker(110);
      painter->fillRect(option->rect, (option->state & State_Sunken) ? groove.darker(115) : groove);
      return;
    }
    case CE_ScrollBarSlider:
      DrawRaised(*option, *painter);
      return;
    case CE_ScrollBarSubLine:
    case CE_ScrollBarAddLine:
    case CE_ScrollBarFirst:
    case CE_ScrollBarLast:
      DrawRaised(*option, *painter);
      DrawArrow(*option, *painter, element == CE_ScrollBarSubLine || element == CE_ScrollBarFirst);
      return;
    default:
      QCommonStyle::drawControl(element, option, painter, widget);
  }
}

PlainScrollBar::PlainScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  auto* style = new PlainScrollBarStyle;
  style->setParent(this);
  setStyle(style);
  // The style fills every pixel of the bar: a repaint of the bar need not paint what is under it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

PlainScrollBar::Look PlainScrollBar::Now() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  return {handle, size(), option.state, option.activeSubControls};
}

void PlainScrollBar::sliderChange(SliderChange change) {
  const Look now = Now();
  if (!painted_ || !(now.size == drawn_.size && now.state == drawn_.state && now.active == drawn_.active) ||
      now.active != QStyle::SC_None) {
    // A pressed part is drawn darker, and a pressed groove's darker part follows the handle.
    QScrollBar::sliderChange(change);
    return;
  }
  if (now.handle == drawn_.handle) return;
  update(QRegion(drawn_.handle) + QRegion(now.handle));
}

void PlainScrollBar::paintEvent(QPaintEvent* e) {
  QScrollBar::paintEvent(e);
  drawn_ = Now();
  painted_ = true;
}

}  // namespace nudax
