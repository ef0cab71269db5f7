#include <gtest/gtest.h>

#include "app/qt/MainWindow.h"

namespace nudax {
namespace {

TEST(MainWindowStart, LoadStepsGiveTheFirstState) {
  MainWindow w([] {});
  w.Load();
  EXPECT_EQ(w.windowTitle(), "Nudax editor");
  EXPECT_EQ(w.levelLabel()->text(), "0");
}

}  // namespace
}  // namespace nudax
