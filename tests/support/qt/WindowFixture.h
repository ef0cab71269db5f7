// A shown main window for widget tests, with an end handler that only counts.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "app/qt/MainWindow.h"
#include "app/qt/WindowPlace.h"

namespace nudax::test_support {

class WindowFixture : public ::testing::Test {
 protected:
  int ends = 0;  // how often the program was ended
  std::unique_ptr<MainWindow> w;
  void SetUp() override {
    // Every test starts as the first start does, whatever an earlier test in this process left.
    ForgetWindowPlace();
    w = std::make_unique<MainWindow>([this] { ++ends; });
    w->Load();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  QtHost& host() { return w->host(); }
  Context& c() { return w->context(); }
  TextEditor& ed() { return *w->text1(); }
};

}  // namespace nudax::test_support
