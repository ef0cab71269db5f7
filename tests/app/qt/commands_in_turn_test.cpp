// Everything that arrives while a command runs waits for it in the real window: typing and clicks
// in the editor, and a request to close.
#include <gtest/gtest.h>

#include <QTest>

#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

class CommandsInTurn : public test_support::WindowFixture {};

TEST_F(CommandsInTurn, TypingAndClicksInTheEditorWaitForTheRunningCommand) {
  ed().SetText("0123");
  ed().SetSelStart(4);
  ed().SetFocus();
  const QRectF box = ed().CharRect(1);
  const QPoint second(static_cast<int>(box.left()) + 1, static_cast<int>(box.center().y()));  // before it
  std::string during;
  Pos caretDuring = -1;
  w->runner().Run([&] {
    QTest::keyClicks(&ed(), "xy");
    QTest::mouseClick(ed().viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QTest::keyClicks(&ed(), "z");
    during = std::string(ed().Text());
    caretDuring = ed().SelStart();
  });
  EXPECT_EQ(during, "0123");
  EXPECT_EQ(caretDuring, 4);
  // Then in their order: the keys at the end, the click on the second character, the last key there.
  EXPECT_EQ(std::string(ed().Text()), "0z123xy");
  EXPECT_EQ(ed().SelStart(), 2);
}

TEST_F(CommandsInTurn, AClosingAskedForWhileACommandRunsWaitsForIt) {
  bool visibleAfterClose = false;
  int endsDuring = -1;
  w->runner().Run([&] {
    w->close();
    visibleAfterClose = w->isVisible();
    endsDuring = ends;
  });
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_EQ(endsDuring, 0);
  EXPECT_EQ(ends, 1);  // nothing to save: the program ends once the command is done
  EXPECT_TRUE(w->ended());
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace nudax
