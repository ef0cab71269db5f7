#include "app/Layout.h"

#include <gtest/gtest.h>

namespace nudax {
namespace {

TEST(Layout, PlacesEditorBetweenToolbarAndStatusRow) {
  const LayoutResult r = ComputeLayout({8070, 5100, 420, 255});
  EXPECT_EQ(r.toolbar, (Rect{0, 0, 8070, 420}));
  EXPECT_EQ(r.text, (Rect{0, 420, 8070, 4425}));
  EXPECT_EQ(r.rightMargin, 8070);
  EXPECT_EQ(r.message, (Rect{0, 4845, 4842, 255}));
  EXPECT_EQ(r.level, (Rect{4842, 4845, 403.5, 255}));
  // 8070 - 5245.5 = 2824.5 goes to the even neighbour.
  EXPECT_EQ(r.dnd, (Rect{5245.5, 4845, 2824, 255}));
}

TEST(Layout, HalvesOfATwipGoToTheEvenNeighbour) {
  struct Case {
    double height;           // the client area's height; toolbar 400, status row 255
    double text, statusTop;  // the editor's height and the status row's top
  } cases[] = {
      {1000.5, 346, 746},  // 345.5 down to 346
      {1001.5, 346, 746},  // 346.5 down to 346
      {1002.5, 348, 748},  // 347.5 up to 348
      {1002.4, 347, 747},
  };
  for (const auto& k : cases) {
    const LayoutResult r = ComputeLayout({5000, k.height, 400, 255});
    EXPECT_EQ(r.text.height, k.text) << k.height;
    EXPECT_EQ(r.message.top, k.statusTop) << k.height;
  }
  // The drop-mode label takes what is left of the width: 10 - 6 - 0.5 = 3.5, and 4 is even.
  EXPECT_EQ(ComputeLayout({10, 3000, 420, 255}).dnd.width, 4);
  EXPECT_EQ(ComputeLayout({30, 3000, 420, 255}).dnd.width, 10);  // 30 - 18 - 1.5 = 10.5
}

TEST(Layout, TooLowWindowGivesEditorNoHeight) {
  const LayoutResult r = ComputeLayout({3000, 500, 420, 255});
  EXPECT_EQ(r.text.height, 0);
  EXPECT_EQ(r.message.top, 420);  // the status row sits right below the toolbar
}

TEST(Layout, NarrowWindowKeepsProportionsAndNeverNegative) {
  const LayoutResult r = ComputeLayout({10, 3000, 420, 255});
  EXPECT_EQ(r.message.width, 6);
  EXPECT_EQ(r.level.width, 0.5);
  EXPECT_EQ(r.dnd, (Rect{6.5, 2745, 4, 255}));
  EXPECT_EQ(ComputeLayout({0, 3000, 420, 255}).dnd.width, 0);
}

TEST(Layout, PlacesEveryControlOfAnotherSize) {
  const LayoutResult r = ComputeLayout({5000, 4000, 400, 255});
  EXPECT_EQ(r.pic, (Rect{0, 0, 5000, 4000}));
  EXPECT_EQ(r.toolbar, (Rect{0, 0, 5000, 400}));
  EXPECT_EQ(r.text, (Rect{0, 400, 5000, 3345}));
  EXPECT_EQ(r.rightMargin, 5000);
  EXPECT_EQ(r.message, (Rect{0, 3745, 3000, 255}));
  EXPECT_EQ(r.level, (Rect{3000, 3745, 250, 255}));
  EXPECT_EQ(r.dnd, (Rect{3250, 3745, 1750, 255}));
}

// On the pixel grid each label begins where the one before it ends, and the drop-mode label ends at
// the window's edge. At 96 DPI (15 twips a pixel) a width of 30 pixels put it 1 pixel past the edge
// when its left and its width were rounded each on its own (20 + round(10.53) = 31).
TEST(Layout, LabelsMeetAndEndAtTheWindowsEdgeInPixels) {
  struct Case {
    int width;  // pixels, at 15 twips a pixel
    PixelRect message, level, dnd;
  } cases[] = {
      {30, {0, 283, 18, 17}, {18, 283, 2, 17}, {20, 283, 10, 17}},
      {31, {0, 283, 19, 17}, {19, 283, 1, 17}, {20, 283, 11, 17}},
      {70, {0, 283, 42, 17}, {42, 283, 4, 17}, {46, 283, 24, 17}},
      {100, {0, 283, 60, 17}, {60, 283, 5, 17}, {65, 283, 35, 17}},
      {537, {0, 283, 322, 17}, {322, 283, 27, 17}, {349, 283, 188, 17}},
  };
  for (const auto& k : cases) {
    const LayoutResult r = ComputeLayout({k.width * 15.0, 4500, 420, 255});
    EXPECT_EQ(ToPixels(r.message, 15, 15), k.message) << k.width;
    EXPECT_EQ(ToPixels(r.level, 15, 15), k.level) << k.width;
    EXPECT_EQ(ToPixels(r.dnd, 15, 15), k.dnd) << k.width;
  }
  // Every width at the usual resolutions (96, 120 and 144 DPI).
  for (const double perPixel : {15.0, 12.0, 10.0}) {
    for (int width = 0; width <= 2000; ++width) {
      const LayoutResult r = ComputeLayout({width * perPixel, 4500, 420, 255});
      const PixelRect m = ToPixels(r.message, perPixel, perPixel), l = ToPixels(r.level, perPixel, perPixel),
                      d = ToPixels(r.dnd, perPixel, perPixel);
      ASSERT_EQ(m.left + m.width, l.left) << width << " at " << perPixel;
      ASSERT_EQ(l.left + l.width, d.left) << width << " at " << perPixel;
      ASSERT_EQ(d.left + d.width, width) << width << " at " << perPixel;
      ASSERT_EQ(ToPixels(r.text, perPixel, perPixel).width, width) << width << " at " << perPixel;
    }
  }
}

TEST(Layout, RoundsHalfToEven) {
  for (auto [x, want] : {std::pair{0.5, 0.0}, {1.5, 2.0}, {2.5, 2.0}, {2.4, 2.0}, {2.6, 3.0}, {-0.5, -0.0}})
    EXPECT_EQ(RoundHalfEven(x), want) << x;
}

}  // namespace
}  // namespace nudax
