// Commands one at a time: what arrives while one runs waits for it, in order of arrival.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/CommandRunner.h"
#include "model/Report.h"
#include "support/FakeHost.h"

namespace nudax {
namespace {

using test_support::Fixture;

// Each command notes its start and end; a command's report lets events run, and the events fire
// the commands the test arranged for that moment.
struct Recorder {
  Fixture f;
  CommandRunner runner;
  std::vector<std::string> log;
  std::vector<std::vector<std::string>> arriving;  // fired by the 1st, 2nd, ... ProcessEvents

  Recorder() {
    f.host.onProcessEvents = [this] {
      const std::size_t call = static_cast<std::size_t>(f.host.processed) - 1;
      if (call >= arriving.size()) return;
      for (const std::string& name : arriving[call]) runner.Run(Named(name));
    };
  }
  CommandRunner::Command Named(std::string name) {
    return [this, name] {
      log.push_back(name + "(");
      ShowMessage(f.c, name);
      log.push_back(")" + name);
    };
  }
};

TEST(CommandRunner, WhatArrivesDuringACommandRunsAfterItInOrderOfArrival) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> arriving;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases{
      {"nothing arrives", {}, {"A(", ")A"}},
      {"one arrives", {{"B"}}, {"A(", ")A", "B(", ")B"}},
      {"two arrive at once", {{"B", "C"}}, {"A(", ")A", "B(", ")B", "C(", ")C"}},
      // The second arrives during B, after C was already waiting: it comes after C.
      {"one arrives during a waiting one", {{"B", "C"}, {"D"}}, {"A(", ")A", "B(", ")B", "C(", ")C", "D(", ")D"}},
  };
  for (const Case& k : cases) {
    Recorder r;
    r.arriving = k.arriving;
    r.runner.Run(r.Named("A"));
    EXPECT_EQ(r.log, k.log) << k.what;
    EXPECT_FALSE(r.runner.Running()) << k.what;
    EXPECT_FALSE(r.runner.Waiting()) << k.what;
  }
}

TEST(CommandRunner, QueuedCommandsWaitForResumeAndAFailingOneStopsNoOther) {
  Recorder r;
  r.runner.Queue([] { throw std::runtime_error("escaped"); });
  r.runner.Queue(r.Named("B"));
  EXPECT_TRUE(r.log.empty());
  EXPECT_TRUE(r.runner.Waiting());
  r.runner.Resume();
  EXPECT_EQ(r.log, (std::vector<std::string>{"B(", ")B"}));
  EXPECT_FALSE(r.runner.Running());
}

TEST(CommandRunner, NothingRunsOnceTheProgramHasEnded) {
  Recorder r;
  // A ends the program while B waits: B never runs, nor anything after.
  r.f.host.onProcessEvents = [&] { r.runner.Run(r.Named("B")); };
  r.runner.Run([&] {
    ShowMessage(r.f.c, "ending");
    r.runner.Stop();
  });
  r.runner.Run(r.Named("C"));
  EXPECT_TRUE(r.log.empty());
  EXPECT_TRUE(r.runner.Stopped());
  EXPECT_FALSE(r.runner.Waiting());
}

}  // namespace
}  // namespace nudax
