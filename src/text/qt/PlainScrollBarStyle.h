// The style of the text's scroll bar: plain fills of the palette's colours for the groove, the
// handle and the arrow buttons. The desktop's style blends gradients row by row, which Qt's raster
// engine hands to its thread pool on every page the text scrolls; Qt's common style, which has
// none, draws no part of a scroll bar at all.
#pragma once

#include <QCommonStyle>

namespace nudax {

class PlainScrollBarStyle : public QCommonStyle {
 public:
  // Every part of a scroll bar; the parts' places are the common style's own. Together they cover
  // every pixel of the bar, so the bar may be marked as painting all of itself.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

}  // namespace nudax
