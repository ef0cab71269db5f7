// The link checker: answers at once, the disk asked on its own thread, once a link until Forget.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "links/LinkCheck.h"
#include "links/LinkChecker.h"
#include "links/Told.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using namespace std::chrono_literals;
using test_support::TempDir;
using test_support::Told;

LinkChecker::Options Settling(std::chrono::milliseconds settle) {
  LinkChecker::Options options;
  options.settle = settle;
  return options;
}
LinkChecker::Options Quick() { return Settling(0ms); }

// A folder of pages named 0.htm ... (n-1).htm beside the shown page.
struct Folder {
  TempDir dir;
  std::string page;
  explicit Folder(int n) {
    page = dir.Write("page.htm", "x");
    for (int k = 0; k < n; ++k) dir.Write(std::to_string(k) + ".htm", "x");
  }
};

// A check that waits until the test lets it go, and counts what it was asked.
struct Gate {
  std::mutex mu;
  std::condition_variable cv;
  bool open = false;
  std::atomic<int> asked{0};
  void Open() {
    const std::lock_guard lock(mu);
    open = true;
    cv.notify_all();
  }
  LinkChecker::Check Check() {
    return [this](const LinkLookup& lookup, std::string_view target, FileFinder& finder) {
      ++asked;
      std::unique_lock lock(mu);
      cv.wait(lock, [&] { return open; });
      lock.unlock();
      return CheckedTarget(lookup, target, finder);
    };
  }
};

TEST(LinkChecker, AnswersAtOnceWhileTheDiskIsSlowAndTellsTheOwnerFromAnotherThread) {
  Folder f(3);
  Gate gate;
  auto options = Quick();
  options.check = gate.Check();
  LinkChecker checker(options);
  Told told(checker);
  // The disk hangs: every answer is still given at once, as unchecked.
  for (int round = 0; round < 3; ++round) {
    for (const char* target : {"0.htm", "missing.htm", "http://example.org"}) {
      const LinkTarget t = checker.TargetOf(f.page, target);
      EXPECT_EQ(t.kind, target[0] == 'h' ? LinkKind::Web : LinkKind::File) << target;
    }
  }
  EXPECT_EQ(checker.TargetOf(f.page, "missing.htm").where, f.dir / "missing.htm");
  EXPECT_EQ(told.count(), 0);
  gate.Open();
  ASSERT_TRUE(told.WaitForMoreThan(0));
  ASSERT_TRUE(told.Settle());
  EXPECT_EQ(told.onAsker(), 0);
  EXPECT_EQ(checker.TargetOf(f.page, "missing.htm").kind, LinkKind::Dead);
  EXPECT_EQ(checker.TargetOf(f.page, "0.htm").kind, LinkKind::File);
  EXPECT_EQ(gate.asked, 2);  // each file target once, however often it was asked about; web ones never
}

TEST(LinkChecker, ListsAFolderOnceAndStatsNothingForAScreenOfLinksUntilForget) {
  Folder f(200);
  std::filesystem::create_symlink(f.dir / "0.htm", f.dir / "link.htm");
  std::vector<std::string> targets;
  for (int k = 0; k < 200; ++k) targets.push_back(std::to_string(k) + ".htm");
  for (int k = 0; k < 50; ++k) targets.push_back("gone" + std::to_string(k) + ".htm");
  targets.push_back("link.htm");
  targets.push_back("0.htm#part");
  LinkChecker checker(Quick());
  Told told(checker);
  auto askAll = [&] {
    for (const auto& t : targets) checker.TargetOf(f.page, t);
  };
  auto expectAnswers = [&] {
    for (const auto& t : targets)
      EXPECT_EQ(checker.TargetOf(f.page, t).kind, t.starts_with("gone") ? LinkKind::Dead : LinkKind::File) << t;
  };
  askAll();
  ASSERT_TRUE(told.Settle());
  for (int paint = 0; paint < 5; ++paint) expectAnswers();  // paints ask again and again
  LinkChecker::Work w = checker.work();
  EXPECT_EQ(w.checks, targets.size());
  EXPECT_EQ(w.listings, 1u);  // the one folder
  EXPECT_EQ(w.stats, 1u);     // the symbolic link, by what it names; asked by two rules, stat'ed once

  // A file made meanwhile stays dead until the text or the focus changes.
  f.dir.Write("gone0.htm", "x");
  EXPECT_EQ(checker.TargetOf(f.page, "gone0.htm").kind, LinkKind::Dead);
  checker.Forget();
  // Until its new answer comes, a link keeps its last one, so marks do not flicker while typing.
  EXPECT_EQ(checker.TargetOf(f.page, "gone0.htm").kind, LinkKind::Dead);
  askAll();
  ASSERT_TRUE(told.Settle());
  EXPECT_EQ(checker.TargetOf(f.page, "gone0.htm").kind, LinkKind::File);
  w = checker.work();
  EXPECT_EQ(w.checks, 2 * targets.size());
  EXPECT_EQ(w.listings, 2u);

  // Checked again with nothing changed on the disk: the answers are the same, and the owner is
  // not told, so an edit costs the window no paint of the whole view for them.
  const int tellings = told.count();
  checker.Forget();
  askAll();
  ASSERT_TRUE(told.Settle());
  EXPECT_EQ(checker.work().checks, 3 * targets.size());
  EXPECT_EQ(told.count(), tellings);
}

TEST(LinkChecker, AnotherShownFileGivesItsLinksTheirOwnAnswers) {
  TempDir dir;
  std::filesystem::create_directories(dir / "a");
  std::filesystem::create_directories(dir / "b");
  const std::string pageA = dir.Write("a/page.htm", "x"), pageB = dir.Write("b/page.htm", "x");
  dir.Write("a/only-in-a.htm", "x");
  LinkChecker checker(Quick());
  Told told(checker);
  struct Case {
    const std::string& shown;
    const char* target;
    LinkKind kind;
    std::string where;
  } cases[] = {
      {pageA, "only-in-a.htm", LinkKind::File, dir / "a/only-in-a.htm"},
      {pageB, "only-in-a.htm", LinkKind::Dead, dir / "b/only-in-a.htm"},
      {pageA, "#top", LinkKind::File, pageA},
      {pageB, "#top", LinkKind::File, pageB},
  };
  for (const Case& k : cases) {
    checker.TargetOf(k.shown, k.target);
    ASSERT_TRUE(told.Settle());
    const LinkTarget t = checker.TargetOf(k.shown, k.target);
    EXPECT_EQ(t.kind, k.kind) << k.shown << " " << k.target;
    EXPECT_EQ(t.where, k.where) << k.shown << " " << k.target;
  }
}

TEST(LinkChecker, ANewShowingKeepsNoAnswerAndChecksAtOnce) {
  Folder f(1);
  // A settle far longer than the test: only a new showing's checks may run without it.
  LinkChecker checker(Settling(std::chrono::hours(1)));
  Told told(checker);
  checker.NewShowing();
  checker.TargetOf(f.page, "made.htm");
  checker.TargetOf(f.page, "0.htm");
  ASSERT_TRUE(told.Settle());
  ASSERT_EQ(checker.TargetOf(f.page, "made.htm").kind, LinkKind::Dead);
  f.dir.Write("made.htm", "x");
  std::remove((f.dir / "0.htm").c_str());
  checker.NewShowing();
  // The same text shown again: no mark from before it, then the disk as it is now.
  EXPECT_EQ(checker.TargetOf(f.page, "made.htm").kind, LinkKind::File);
  checker.TargetOf(f.page, "0.htm");
  ASSERT_TRUE(told.Settle());
  EXPECT_EQ(checker.TargetOf(f.page, "made.htm").kind, LinkKind::File);
  EXPECT_EQ(checker.TargetOf(f.page, "0.htm").kind, LinkKind::Dead);
}

TEST(LinkChecker, TellsTheFoldersOfTheFileTargetsAskedAboutSinceTheTextWasShown) {
  TempDir dir;
  std::filesystem::create_directories(dir / "web/sub");
  const std::string page = dir.Write("web/page.htm", "x");
  LinkChecker checker(Quick());
  int changes = 0;
  checker.SetFoldersChanged([&] { ++changes; });
  for (int paint = 0; paint < 3; ++paint)
    for (const char* target : {"a.htm", "b.htm#part", "sub/c.htm", "#top", "http://example.org/x"})
      checker.TargetOf(page, target);
  const std::vector<std::string> folders{dir / "web", dir / "web/sub"};
  EXPECT_EQ(checker.Folders(), folders);
  EXPECT_EQ(changes, 2);  // once a folder, however often its links are asked about
  checker.Forget();       // an edit keeps them
  EXPECT_EQ(checker.Folders(), folders);
  checker.NewShowing();
  EXPECT_TRUE(checker.Folders().empty());
  checker.TargetOf(page, "sub/c.htm");
  EXPECT_EQ(checker.Folders(), std::vector<std::string>{dir / "web/sub"});
  EXPECT_EQ(changes, 3);
}

TEST(LinkChecker, ACheckThatThrowsLeavesItsLinkUncheckedAndTheOthersGoOn) {
  Folder f(1);
  auto options = Quick();
  options.check = [](const LinkLookup& lookup, std::string_view target, FileFinder& finder) {
    if (target.starts_with("boom")) throw std::bad_alloc();
    return CheckedTarget(lookup, target, finder);
  };
  LinkChecker checker(options);
  Told told(checker);
  for (const char* t : {"boom-missing.htm", "missing.htm", "0.htm"}) checker.TargetOf(f.page, t);
  ASSERT_TRUE(told.Settle());
  EXPECT_EQ(checker.TargetOf(f.page, "boom-missing.htm").kind, LinkKind::File);
  EXPECT_EQ(checker.TargetOf(f.page, "boom-missing.htm").where, f.dir / "boom-missing.htm");
  EXPECT_EQ(checker.TargetOf(f.page, "missing.htm").kind, LinkKind::Dead);
  EXPECT_EQ(checker.TargetOf(f.page, "0.htm").kind, LinkKind::File);
}

TEST(LinkChecker, WithoutAThreadLinksStayUncheckedAndTheNextForgetTriesAgain) {
  Folder f(0);
  int starts = 0;
  bool canStart = false;
  auto options = Quick();
  options.start = [&](std::function<void()> run) {
    ++starts;
    if (!canStart) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(run));
  };
  LinkChecker checker(options);
  Told told(checker);
  for (int paint = 0; paint < 3; ++paint) {
    const LinkTarget t = checker.TargetOf(f.page, "missing.htm");
    EXPECT_EQ(t.kind, LinkKind::File);  // unchecked; the caller never waits on the disk instead
    EXPECT_EQ(t.where, f.dir / "missing.htm");
  }
  EXPECT_EQ(starts, 1);  // one try, not one a paint
  EXPECT_TRUE(checker.Idle());
  canStart = true;
  checker.Forget();
  checker.TargetOf(f.page, "missing.htm");
  ASSERT_TRUE(told.Settle());
  EXPECT_EQ(checker.TargetOf(f.page, "missing.htm").kind, LinkKind::Dead);
  EXPECT_EQ(starts, 2);
}

TEST(LinkChecker, EndsAtOnceWhileACheckTakesLongOrWaitsToSettle) {
  Folder f(0);
  std::atomic<bool> inCheck{false};
  {
    auto options = Quick();
    // Like a listing of a huge or slow folder: it goes on until it is told to stop.
    options.check = [&](const LinkLookup&, std::string_view, FileFinder& finder) -> LinkTarget {
      inCheck = true;
      while (!finder.Stopping()) std::this_thread::sleep_for(1ms);
      throw FileFinder::Stopped();
    };
    LinkChecker checker(options);
    checker.TargetOf(f.page, "slow.htm");
    while (!inCheck) std::this_thread::sleep_for(1ms);
  }  // the test would hang here if the end waited for the check
  {
    LinkChecker checker(Settling(std::chrono::hours(1)));
    checker.Forget();
    checker.TargetOf(f.page, "waiting.htm");
    EXPECT_FALSE(checker.Idle());
  }
}

TEST(LinkChecker, AListingStopsAtItsNextEntryOnceTold) {
  Folder f(50);
  std::atomic<bool> stop{true};
  FileFinder finder;
  finder.StopWhen(&stop);
  EXPECT_THROW(finder.IsOrdinaryFile(f.dir / "0.htm"), FileFinder::Stopped);
  stop = false;
  EXPECT_TRUE(finder.IsOrdinaryFile(f.dir / "0.htm"));  // the cut listing was not kept as the answer
  EXPECT_EQ(finder.listings(), 2u);
}

// Many questions, Forgets and followed links from this thread while the worker answers: run under
// the sanitizers, it shows that the two share nothing unguarded.
TEST(LinkChecker, QuestionsForgetsAndVisitsWhileTheWorkerAnswers) {
  Folder f(40);
  LinkChecker checker(Quick());
  Told told(checker);
  std::set<std::string> marked;
  for (int round = 0; round < 200; ++round) {
    for (int k = 0; k < 60; ++k) {
      const std::string target = std::to_string(k) + ".htm";
      const LinkTarget t = checker.TargetOf(f.page, target);
      EXPECT_NE(t.kind, k < 40 ? LinkKind::Dead : LinkKind::Visited) << target;
    }
    if (round % 7 == 0) checker.Forget();
    if (round % 11 == 0) {
      const std::string path = f.dir / (std::to_string(round % 40) + ".htm");
      marked.insert(path);
      checker.MarkVisited(path);
    }
    (void)checker.work();
  }
  ASSERT_TRUE(told.Settle());
  for (int k = 0; k < 60; ++k) {
    const std::string path = f.dir / (std::to_string(k) + ".htm");
    const LinkKind want = k >= 40 ? LinkKind::Dead : marked.contains(path) ? LinkKind::Visited : LinkKind::File;
    EXPECT_EQ(checker.TargetOf(f.page, std::to_string(k) + ".htm").kind, want) << k;
  }
}

}  // namespace
}  // namespace nudax
