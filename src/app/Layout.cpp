/*
 * Stacks the toolbar, the text and a row of three labels by plain arithmetic in twips, and turns
 * such places into whole pixels.
 */
#include "app/Layout.h"

#include <cmath>

namespace nudax {

double RoundHalfEven(double x) {
  const double lower = std::floor(x);
  const double diff = x - lower;
  if (diff > 0.5) return lower + 1;
  if (diff < 0.5) return lower;
  // Only an exact half gets here: 2.5 gives 2 and 3.5 gives 4.
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

LayoutResult ComputeLayout(const LayoutInput& in) {
  LayoutResult r;
  r.pic = {0, 0, in.innerWidth, in.innerHeight};
  const double picWidth = in.innerWidth;  // the panel has no border: inner and outer agree
  r.toolbar = {0, 0, picWidth, in.toolbarHeight};
  double h = RoundHalfEven(in.innerHeight - in.toolbarHeight - in.labelHeight);
  if (h < 0) h = 0;
  r.text = {0, in.toolbarHeight, picWidth, h};
  r.rightMargin = r.text.width;
  const double y = RoundHalfEven(in.toolbarHeight + r.text.height);
  r.message = {0, y, 0.6 * picWidth, in.labelHeight};
  r.level = {r.message.left + r.message.width, y, 0.05 * picWidth, in.labelHeight};
  // The last label takes what the others leave: of a width of 1000 they use 600 and 50, so it gets
  // 350.
  double w = RoundHalfEven(picWidth - r.level.left - r.level.width);
  if (w < 0) w = 0;
  r.dnd = {r.message.left + r.message.width + r.level.width, y, w, in.labelHeight};
  return r;
}

PixelRect ToPixels(const Rect& twips, double twipsPerPixelX, double twipsPerPixelY) {
  const auto edge = [](double at, double perPixel) { return static_cast<int>(std::lround(at / perPixel)); };
  // At 15 twips a pixel, left 8 and width 8 put both edges at 1, so the width is 0.
  const int left = edge(twips.left, twipsPerPixelX), top = edge(twips.top, twipsPerPixelY);
  return {left, top, edge(twips.left + twips.width, twipsPerPixelX) - left,
          edge(twips.top + twips.height, twipsPerPixelY) - top};
}

}  // namespace nudax
