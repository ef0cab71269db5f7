// File, Recent Files: what the list keeps, and choosing an entry, with real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/FileCommands.h"
#include "files/FileSteps.h"
#include "files/RecentFiles.h"
#include "model/Report.h"
#include "support/FakeHost.h"
#include "support/FileSupport.h"
#include "support/PlatformNames.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Fixture;
using test_support::TempDir;
using Paths = std::vector<std::string>;

TEST(RecentFileList, NewestFirstOnceEachAtMostTen) {
  Paths list;
  // Twelve additions overflow the ten places, so "/d/1" and "/d/2" drop off the end and "/d/3" is
  // the oldest path left.
  for (int k = 1; k <= 12; ++k) list = WithRecentFile(list, "/d/" + std::to_string(k));
  ASSERT_EQ(list.size(), kRecentFiles);
  EXPECT_EQ(list.front(), "/d/12");
  EXPECT_EQ(list.back(), "/d/3");
  list = WithRecentFile(list, "/d/7");  // again: moves to the front, not twice in the list
  EXPECT_EQ(list.front(), "/d/7");
  EXPECT_EQ(std::count(list.begin(), list.end(), "/d/7"), 1);
  EXPECT_EQ(list.size(), kRecentFiles);
  EXPECT_EQ(WithoutRecentFile(list, "/d/7").size(), kRecentFiles - 1);
  // An empty path, as a text without a file has, is not added.
  EXPECT_EQ(WithRecentFile({}, "").size(), 0u);
}

TEST(RecentFileList, ARelativePathIsKeptAsAFullOne) {
  TempDir dir;
  test_support::ScopedCwd cwd(dir.path());
  const Paths list = WithRecentFile({}, "a.txt");
  ASSERT_EQ(list.size(), 1u);
  // The expected path is built from current_path() and not from dir.path(), since the two can
  // differ when the temporary folder is reached through a symbolic link.
  EXPECT_EQ(list.front(), std::filesystem::current_path().generic_string() + "/a.txt");
}

class Recent : public ::testing::Test {
 protected:
  TempDir dir;
  Fixture f;
};

TEST_F(Recent, OpenedAndSavedFilesComeFirst) {
  // Where the platform allows it, b has double quotes in its name, which the list must hold
  // unescaped.
  const std::string a = dir.Write("a.txt", "aaa"),
                    b = dir.Write(test_support::NamesMayHoldQuotes() ? "b\"q\".txt" : "b'q'.txt", "bb"), c = dir / "c.txt";
  OpenPathList(f.c, {a});
  OpenPathList(f.c, {b});
  EXPECT_EQ(f.host.recent, (Paths{b, a}));
  // c.txt does not exist before this call: saving under a new name puts that name in front, as
  // opening does.
  ASSERT_TRUE(SaveText(f.c, c));
  EXPECT_EQ(f.host.recent, (Paths{c, b, a}));
  Pos length = 0;
  EXPECT_FALSE(OpenInEditor(f.c, dir / "missing.txt", length));  // a failed open is not kept
  EXPECT_EQ(f.host.recent.size(), 3u);
}

TEST_F(Recent, ChoosingOneOpensItAsOpenDoesAfterTheSaveQuestion) {
  const std::string a = dir.Write("a.txt", "aaa"), b = dir.Write("b.txt", "bb");
  OpenPathList(f.c, {a, b});
  f.host.ed.Insert(0, "x");
  f.host.answers = {Answer::Cancel};
  OpenRecentFile(f.c, b);
  EXPECT_EQ(f.host.ed.text, "xaaa");  // cancelled: nothing changes
  f.host.answers = {Answer::No};
  OpenRecentFile(f.c, b);
  EXPECT_EQ(f.host.ed.text, "bb");
  // b was the second entry of a list of two; chosen here it becomes a new list of its own, hence
  // "#1 of 1".
  EXPECT_EQ(f.host.title, "Nudax editor - " + b + " - file #1 of 1");
  EXPECT_EQ(f.host.status, "Opened \"" + b + "\" (2 bytes)");
  EXPECT_EQ(f.host.recent.front(), b);
  // The No was used up, so this choice asked too; a skipped question would have left it queued.
  EXPECT_TRUE(f.host.answers.empty());
}

TEST_F(Recent, AFileThatIsGoneLeavesTheListWhenChosen) {
  const std::string a = dir.Write("a.txt", "aaa"), gone = dir.Write("gone.txt", "g");
  f.host.recent = {gone, a};
  std::filesystem::remove(gone);
  // Typed text would make an open ask first, so the empty box list below shows that the missing
  // file is noticed before the save question.
  f.host.ed.Insert(0, "kept");
  OpenRecentFile(f.c, gone);  // no question: nothing would be opened
  EXPECT_EQ(f.host.recent, (Paths{a}));
  EXPECT_EQ(f.host.status, "\"" + gone + "\" no longer exists and was removed from the recent files");
  EXPECT_EQ(f.host.ed.text, "kept");
  EXPECT_TRUE(f.host.boxes.empty());
}

}  // namespace
}  // namespace nudax
