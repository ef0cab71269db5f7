// Steps that may fail quietly: any failure of theirs is passed over and the command goes on, but
// running out of memory in one is said on the status line exactly once, never swallowed and never
// reported again by the command around it.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "edit/EditCommands.h"
#include "edit/ViewCommands.h"
#include "links/LinkCommands.h"
#include "model/Report.h"
#include "printhelp/PrintHelpCommands.h"
#include "support/FailingAllocation.h"
#include "support/FakeHost.h"

namespace nudax {
namespace {

using test_support::FailingAllocation;
using test_support::Fixture;
using Reports = std::vector<std::string>;

const std::string kTooLarge(messages::kTooLargeForMemory);

TEST(Quietly, PassesOverAFailureButSaysRunningOutOfMemoryOnceAndTheCommandGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    Reports reports;
  } cases[] = {
      {"a refused step", [] { throw std::runtime_error("refused"); }, {}},
      {"a fault of the program", [] { throw std::logic_error("unexpected box"); }, {}},
      {"no exception type at all", [] { throw 7; }, {}},
      {"memory ran out", [] { throw std::bad_alloc(); }, {kTooLarge}},
      {"a size no container holds", [] { throw std::length_error("vector"); }, {kTooLarge}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    bool wentOn = false;
    Guarded(f.c, 43, [&] {
      EXPECT_FALSE(Quietly(f.c, k.fail));
      wentOn = true;
    });
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(f.host.statusHistory, k.reports);
  }
}

TEST(Quietly, AStepThatSucceedsReportsNothing) {
  Fixture f;
  int ran = 0;
  EXPECT_TRUE(Quietly(f.c, [&] { ++ran; }));
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(f.host.statusHistory.empty());
}

TEST(Quietly, TheStatusLinesOwnStepsLetNothingOutEvenWhenReportingRunsOutOfMemory) {
  Fixture f;
  f.host.onProcessEvents = [] { throw std::bad_alloc(); };
  bool told = false;
  EXPECT_FALSE(Quietly([] { throw std::bad_alloc(); },
                       [&](const std::string&) {
                         told = true;
                         throw std::bad_alloc();  // the report fails too: still nothing leaves
                       }));
  EXPECT_TRUE(told);
  ShowMessage(f.c, "hello");
  EXPECT_EQ(f.host.status, "hello");
}

// Commands whose steps are quiet, with the first allocation of what they run failing for real.
TEST(Quietly, ACommandsQuietStepThatRunsOutOfMemoryIsReportedOnce) {
  struct Case {
    const char* name;
    std::function<void(Context&)> command;
  } cases[] = {
      {"View, Underline", ToggleUnderline},
      {"View, Line Numbers", ToggleLineNumbers},
      {"View, Html Colours", ToggleHtmlColours},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    {
      FailingAllocation failing(0, false, true);
      k.command(f.c);
      EXPECT_TRUE(FailingAllocation::Happened());
    }
    EXPECT_EQ(f.host.statusHistory, Reports{kTooLarge});
    EXPECT_TRUE(f.host.checked.empty());  // the step stopped where memory ran out
  }
}

TEST(Quietly, ACourtesyThatCannotBeShownIsNotReported) {
  Fixture f;  // no answer scripted: the fake's box fails
  ShowAbout(f.c);
  EXPECT_EQ(f.host.boxes.size(), 1u);
  EXPECT_TRUE(f.host.statusHistory.empty());
}

}  // namespace
}  // namespace nudax
