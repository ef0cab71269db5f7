// Where the toolbar, the editor and the three labels go for a window size, in twips.
#pragma once

namespace nudax {

struct Rect {
  double left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct LayoutInput {
  double innerWidth = 0;    // the client area of the main window
  double innerHeight = 0;
  double toolbarHeight = 0;  // the toolbar's own height, never set by the layout
  double labelHeight = 0;    // the status line's height, never changed
};

struct LayoutResult {
  Rect pic, toolbar, text, message, level, dnd;
  double rightMargin = 0;
};

LayoutResult ComputeLayout(const LayoutInput& in);

// Rounded to the nearest whole number, a half to the even neighbour.
double RoundHalfEven(double x);

}  // namespace nudax
