// The text's scroll bar, drawn with plain fills of the palette's colours (the groove, the handle
// and the arrow buttons), and painted again only where its look changed. The desktop's style
// blends gradients row by row, which Qt's raster engine hands to its thread pool on every page the
// text scrolls; Qt's common style, which has none, draws no part of a scroll bar at all.
#pragma once

#include <QCommonStyle>
#include <QScrollBar>

namespace nudax {

class PlainScrollBarStyle : public QCommonStyle {
 public:
  // Every part of a scroll bar; the parts' places are the common style's own. Together they cover
  // every pixel of the bar, so the bar may be marked as painting all of itself.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

// A repaint of the whole bar touches a line of the window's memory for each of its rows (a tall,
// narrow strip), which costs more than the rest of a key outside the text: a move of the view
// repaints only the handle's old and new places, and nothing when the handle stays on its pixels
// (a page down in a long text).
class PlainScrollBar : public QScrollBar {
 public:
  PlainScrollBar(Qt::Orientation orientation, QWidget* parent);

 protected:
  void sliderChange(SliderChange change) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  // What the bar's pixels depend on besides the handle's place; a change of it repaints it all.
  struct Look {
    QRect handle;
    QSize size;
    QStyle::State state;
    QStyle::SubControls active;
    bool operator==(const Look&) const = default;
  };
  Look Now() const;
  Look drawn_;
  bool painted_ = false;
};

}  // namespace nudax
