// The drops' turns on Qt's own event loop: one drop a turn with other events between them, none
// while a command runs (it waits for the command to end), none once the program has ended.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "dragdrop/qt/DropTurns.h"
#include "support/FakeHost.h"

namespace nudax {
namespace {

class Turns : public ::testing::Test {
 protected:
  test_support::Fixture f;
  Drops drops;
  CommandRunner runner;
  bool ended = false;
  DropTurns turns{f.c, drops, runner, [this] { return ended; }};

  void SetUp() override {
    drops.mode = DropMode::InsertLinks;  // each drop inserts its links at the caret
  }
  // Lets the posted events run, as the main loop does between two waits.
  static void RunPosted() { QCoreApplication::processEvents(); }
};

TEST_F(Turns, OneDropATurnWithOtherEventsBetween) {
  turns.Queue({"/a.htm"});
  turns.Queue({"/b.htm"});
  std::vector<std::size_t> waitingWhenOtherRan;
  QMetaObject::invokeMethod(
      &turns, [&] { waitingWhenOtherRan.push_back(drops.queue.size()); }, Qt::QueuedConnection);
  for (int i = 0; i < 10 && (!drops.queue.empty() || waitingWhenOtherRan.empty()); ++i) RunPosted();
  EXPECT_TRUE(drops.queue.empty());
  // The event posted after the two drops ran after the first and before the second.
  EXPECT_EQ(waitingWhenOtherRan, (std::vector<std::size_t>{1}));
  EXPECT_NE(f.host.ed.text.find("a.htm"), std::string::npos);
  EXPECT_NE(f.host.ed.text.find("b.htm"), std::string::npos);
  EXPECT_LT(f.host.ed.text.find("a.htm"), f.host.ed.text.find("b.htm"));
}

TEST_F(Turns, ADropWaitsWhileACommandLetsEventsRunAndIsTakenWhenItEnds) {
  std::string textWhenCommandEnded = "?";
  runner.Run([&] {
    turns.Queue({"/a.htm"});
    // A command's report lets the events run, and a box has a loop of its own: neither takes it.
    RunPosted();
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(drops.queue.size(), 1u);
    textWhenCommandEnded = f.host.ed.text;
  });
  EXPECT_EQ(textWhenCommandEnded, "");
  EXPECT_TRUE(drops.queue.empty());
  EXPECT_NE(f.host.ed.text.find("a.htm"), std::string::npos);
}

TEST_F(Turns, NothingRunsOnceTheProgramHasEnded) {
  turns.Queue({"/a.htm"});
  ended = true;
  RunPosted();
  EXPECT_FALSE(turns.TakeOne());
  EXPECT_EQ(drops.queue.size(), 1u);
  EXPECT_EQ(f.host.ed.text, "");
}

}  // namespace
}  // namespace nudax
