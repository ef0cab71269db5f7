// Go to Line and Line Numbers, and a found match brought to the middle of the view.
#include <gtest/gtest.h>

#include "edit/FindCommands.h"
#include "edit/ViewCommands.h"
#include "support/FakeHost.h"

namespace nudax {
namespace {

using test_support::Fixture;

TEST(GoToLine, GoesToTheLineStartInTheMiddleAndStopsAtEitherEnd) {
  struct Case {
    Pos answer, caret;
  } cases[] = {
      {1, 0},  {2, 5},     {3, 9}, {4, 15},  // "one\r\n", "two\n", "three\r", "four"
      {5, 15}, {1000, 15},                   // past the last line: the last line
      {-3, 0},                               // before the first: the first
  };
  for (const Case& c : cases) {
    Fixture f;
    f.host.ed.text = "one\r\ntwo\nthree\rfour";
    f.host.ed.selStart = 7;
    f.host.lineAnswers = {c.answer};
    GoToLine(f.c);
    ASSERT_EQ(f.host.lineAsks.size(), 1u);
    EXPECT_EQ(f.host.lineAsks[0], (std::pair<Pos, Pos>{2, 4})) << "the box offers the caret's line of four";
    EXPECT_EQ(f.host.ed.selStart, c.caret) << c.answer;
    EXPECT_EQ(f.host.ed.selLength, 0);
    EXPECT_EQ(f.host.ed.middle, c.caret) << c.answer;
    EXPECT_TRUE(f.host.ed.focused);
  }
  // Cancelled: nothing moves.
  Fixture f;
  f.host.ed.text = "a\nb";
  f.host.ed.selStart = 3;
  f.host.lineAnswers = {0};
  GoToLine(f.c);
  EXPECT_EQ(f.host.ed.selStart, 3);
  EXPECT_EQ(f.host.ed.middle, -1);
  EXPECT_EQ(f.host.status, "");
}

TEST(GoToLine, AnEmptyTextHasOneLine) {
  Fixture f;
  f.host.lineAnswers = {7};
  GoToLine(f.c);
  EXPECT_EQ(f.host.lineAsks[0], (std::pair<Pos, Pos>{1, 1}));
  EXPECT_EQ(f.host.ed.selStart, 0);
}

TEST(LineNumbers, TheMenuItemTogglesAndIsTicked) {
  Fixture f;
  ToggleLineNumbers(f.c);
  EXPECT_TRUE(f.c.lineNumbers);
  EXPECT_TRUE(f.host.checked["LineNumbersMenu"]);
  ToggleLineNumbers(f.c);
  EXPECT_FALSE(f.host.checked["LineNumbersMenu"]);
}

}  // namespace
}  // namespace nudax
