// Where the toolbar, the editor and the three labels go for a window size, in twips.
#pragma once

namespace nudax {

struct Rect {
  double left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct LayoutInput {
  double innerWidth = 0;  // the client area of the main window
  double innerHeight = 0;
  double toolbarHeight = 0;  // the toolbar's own height, never set by the layout
  double labelHeight = 0;    // the status line's height, never changed
  bool operator==(const LayoutInput&) const = default;
};

struct LayoutResult {
  Rect pic, toolbar, text, message, level, dnd;
  double rightMargin = 0;
};

LayoutResult ComputeLayout(const LayoutInput& in);

// Rounded to the nearest whole number, a half to the even neighbour.
double RoundHalfEven(double x);

struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// A place in twips on the screen's pixels, given the twips per pixel across and down. Its edges are
// rounded and its size is what lies between them, so controls that meet in twips meet in pixels,
// and one that ends at the window's edge in twips ends there in pixels too (rounding the left and
// the width each on its own can put the right edge a pixel further).
PixelRect ToPixels(const Rect& twips, double twipsPerPixelX, double twipsPerPixelY);

}  // namespace nudax
