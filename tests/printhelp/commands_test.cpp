// Printing, Contents and About on a host without a window.
#include <gtest/gtest.h>

#include "printhelp/HelpText.h"
#include "printhelp/MeasuringJob.h"
#include "printhelp/PrintHelpCommands.h"
#include "support/FakeHost.h"

namespace nudax {
namespace {

using test_support::Fixture;
using test_support::MeasuringJob;
using test_support::PrintRecord;

// Jobs made by the factory share the fixture's record, which outlives them, so a test can read
// what was printed after the job is gone. At one unit per character, the scale width of 10 means
// ten characters to a line.
struct Printing : ::testing::Test {
  Fixture f;
  PrintRecord record;
  int jobs = 0;
  void SetUp() override {
    f.host.status = "before";
    f.host.printJobFactory = [this] {
      ++jobs;
      return std::make_unique<MeasuringJob>(record, 10);
    };
  }
};

// The first line is 15 wide, so the text can't go out whole. Its first 11 characters, "aaa bbb
// ccc", are one too many, and the cut falls after the last space among them, at 8. What remains is
// at most 7 wide and goes out in one call, line end included.
TEST_F(Printing, PrintsTheTextWrappedAsOneJobAndKeepsTheStatus) {
  f.host.ed.text = "aaa bbb ccc ddd\r\nend";
  f.c.st.textChanged = false;
  PrintText(f.c);
  EXPECT_EQ(jobs, 1);
  EXPECT_EQ(record.calls, (std::vector<std::string>{"aaa bbb ", "ccc ddd\r\nend"}));
  EXPECT_TRUE(record.ended);
  EXPECT_EQ(f.host.status, "before");
  EXPECT_EQ(f.host.ed.text, "aaa bbb ccc ddd\r\nend");
  EXPECT_FALSE(f.c.st.textChanged);
}

// The job count of 0 shows that the text is checked before a printer is asked for.
TEST_F(Printing, AnEmptyTextStartsNoJob) {
  PrintText(f.c);
  EXPECT_EQ(f.host.status, "Nothing to print");
  EXPECT_EQ(jobs, 0);
}

TEST_F(Printing, NoPrinterIsReportedAndNothingHappens) {
  f.host.printJobFactory = nullptr;  // the fake host then has no default printer
  f.host.ed.text = "text";
  PrintText(f.c);
  EXPECT_EQ(f.host.status, "Error(48): \"No default printer\"");
  EXPECT_EQ(f.host.ed.text, "text");
}

// Thirty-five characters need four calls. The second, number 1, throws before it is recorded, so
// only the first ten characters remain.
TEST_F(Printing, AFailingPrinterStopsAtOnceWithoutEndingTheJob) {
  record.failAtCall = 1;
  f.host.ed.text = std::string(35, 'x');
  PrintText(f.c);
  EXPECT_EQ(f.host.status, "Error(48): \"Paper jam\"");
  EXPECT_EQ(record.calls, std::vector<std::string>{std::string(10, 'x')});
  EXPECT_FALSE(record.ended);
}

TEST(Contents, ShowsTheHelpTextEachTimeAndTouchesNothingElse) {
  Fixture f;
  f.host.status = "before";
  f.host.ed.text = "mine";
  f.c.st.textChanged = false;
  ShowContents(f.c);
  ShowContents(f.c);
  EXPECT_EQ(f.host.helpTexts, (std::vector<std::string>{HelpText(), HelpText()}));
  EXPECT_EQ(f.host.status, "before");
  EXPECT_EQ(f.host.ed.text, "mine");
  EXPECT_FALSE(f.c.st.textChanged);
}

// Both failures are plain runtime errors, yet this one is reported as 17 and a printing one as 48:
// the number depends on the command that failed.
TEST(Contents, AFailingHelpWindowIsReported) {
  struct NoHelpHost : test_support::FakeHost {
    void ShowHelp(const std::string&) override { throw std::runtime_error("Out of windows"); }
  } host;
  Context c(host);
  ShowContents(c);
  EXPECT_EQ(host.status, "Error(17): \"Out of windows\"");
}

TEST(About, ShowsTheNoticeAndContactInAPlainBox) {
  Fixture f;
  f.host.status = "before";
  f.host.ed.text = "mine";
  f.c.st.textChanged = false;
  // The fake box fails when no answer is scripted, so the one box expected here needs one.
  f.host.answers = {Answer::Ok};
  ShowAbout(f.c);
  ASSERT_EQ(f.host.boxes.size(), 1u);
  EXPECT_EQ(f.host.boxes[0].prompt, std::string(kMakersNotice) + "\r\n" + std::string(kContactLine));
  EXPECT_EQ(f.host.boxes[0].buttons, Buttons::OkOnly);
  EXPECT_EQ(f.host.boxes[0].title, "Nudax editor");
  EXPECT_EQ(f.host.status, "before");
  EXPECT_EQ(f.host.ed.text, "mine");
  EXPECT_FALSE(f.c.st.textChanged);
}

// Unlike a failing help window, a failing box leaves the status alone. The fake records the box
// before failing, hence the count of 1.
TEST(About, AFailingBoxIsIgnored) {
  Fixture f;
  f.host.status = "before";
  ShowAbout(f.c);  // no answer scripted: the fake box fails
  EXPECT_EQ(f.host.boxes.size(), 1u);
  EXPECT_EQ(f.host.status, "before");
}

}  // namespace
}  // namespace nudax
