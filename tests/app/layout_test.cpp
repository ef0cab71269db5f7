#include <gtest/gtest.h>

#include "app/Layout.h"

namespace nudax {
namespace {

TEST(Layout, PlacesEditorBetweenToolbarAndStatusRow) {
  const LayoutResult r = ComputeLayout({8070, 5100, 420, 255});
  EXPECT_EQ(r.toolbar, (Rect{0, 0, 8070, 420}));
  EXPECT_EQ(r.text, (Rect{0, 420, 8070, 4425}));
  EXPECT_EQ(r.rightMargin, 8070);
  EXPECT_EQ(r.message, (Rect{0, 4845, 0.6 * 8070, 255}));
  EXPECT_EQ(r.level, (Rect{0.6 * 8070, 4845, 0.05 * 8070, 255}));
  EXPECT_EQ(r.dnd.left, 0.65 * 8070);
  EXPECT_EQ(r.dnd.width, RoundHalfEven(8070 - 0.65 * 8070));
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
  EXPECT_GE(r.dnd.width, 0);
  EXPECT_EQ(ComputeLayout({0, 3000, 420, 255}).dnd.width, 0);
}

TEST(Layout, SameSizeGivesSamePlaces) {
  EXPECT_EQ(ComputeLayout({5000, 4000, 400, 255}).dnd, ComputeLayout({5000, 4000, 400, 255}).dnd);
}

TEST(Layout, RoundsHalfToEven) {
  for (auto [x, want] : {std::pair{0.5, 0.0}, {1.5, 2.0}, {2.5, 2.0}, {2.4, 2.0}, {2.6, 3.0}, {-0.5, -0.0}})
    EXPECT_EQ(RoundHalfEven(x), want) << x;
}

}  // namespace
}  // namespace nudax
