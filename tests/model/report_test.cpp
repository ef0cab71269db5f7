// The status line, the window title and the failure message form.
#include "model/Report.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/FakeHost.h"

namespace nudax {
namespace {

using test_support::Fixture;

// The position passed in counts from zero and comes with the last index, not the count: 2 with
// last 4 reads "file #3 of 5". With an empty path both numbers are left out.
TEST(Title, ShowsPathAndPositionOrTheBareName) {
  EXPECT_EQ(TitleText("", 3, 9), "Nudax editor");
  EXPECT_EQ(TitleText("/web/index.htm", 2, 4), "Nudax editor - /web/index.htm - file #3 of 5");
  EXPECT_EQ(TitleText("/a", 40000, 99999), "Nudax editor - /a - file #40001 of 100000");
}

TEST(ShowMessage, SetsTheStatusRepaintsAndLetsEventsRun) {
  Fixture f;
  ShowMessage(f.c, "hello");
  EXPECT_EQ(f.host.status, "hello");
  EXPECT_EQ(f.host.repaints, 1);
  EXPECT_EQ(f.host.processed, 1);
}

TEST(ErrorForm, FramesTheDescription) {
  EXPECT_EQ(ErrorText(48, "No default printer"), "Error(48): \"No default printer\"");
}

// The exception must end inside Guarded; 43 comes back in the same frame that ErrorText builds.
TEST(Guarded, ReportsAFailureWithItsSiteNumber) {
  Fixture f;
  Guarded(f.c, 43, [] { throw std::runtime_error("boom"); });
  EXPECT_EQ(f.host.status, "Error(43): \"boom\"");
}

}  // namespace
}  // namespace nudax
