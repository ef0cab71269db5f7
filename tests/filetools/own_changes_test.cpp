// The program's own conversions and deletes of the shown file are no other program's changes: the
// watch's report after them keeps the command's own, and a save afterwards asks nothing.
#include <gtest/gtest.h>

#include <functional>

#include "dragdrop/DropCommands.h"
#include "dragdrop/DropModeTable.h"
#include "files/FileCommands.h"
#include "files/MoveCommands.h"
#include "files/OutsideChangeCommands.h"
#include "filetools/FileToolCommands.h"
#include "support/FakeHost.h"
#include "support/FileSupport.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Exists;
using test_support::ReadFile;
using test_support::TempDir;

struct Scene {
  test_support::Fixture f;
  TempDir work, files;
  test_support::ScopedCwd cwd{work.path()};
  std::string shown = files.Write("shown.txt", "one\ntwo\n");
  std::string other = files.Write("other.txt", "other");
  Scene() { OpenPathList(f.c, {shown, other}); }
};

TEST(OwnChanges, TheWatchKeepsTheCommandsReportAndASaveAsksNothing) {
  struct Case {
    const char* what;
    bool edited;  // the text has changes of the user's when the command runs
    std::function<void(Scene&)> command;
    const char* reportStart;  // how the command's report begins
    const char* textAfter;    // the editor's text once the watch has reported; "" when the file is gone
  };
  const std::vector<Case> cases{
      {"a conversion of it, then a failing one", false,
       [](Scene& s) {
         ConvertPaths(s.f.c, {s.shown, s.files / "missing.txt"}, Direction::UnixToDos);
       },
       "Error(18): ", "one\r\ntwo\r\n"},
      {"a conversion of it with the text changed", true,
       [](Scene& s) { ConvertPaths(s.f.c, {s.shown}, Direction::UnixToDos); }, "Converted ", "edited one\ntwo\n"},
      {"a drop that converts it", false,
       [](Scene& s) {
         Drops drops;
         drops.mode = DropMode::UnixToDos;
         drops.queue.push_back({s.shown});
         LookForFiles(s.f.c, drops, DropModeTable());
       },
       "Converted ", "one\r\ntwo\r\n"},
      {"Delete File(s) of it", false, [](Scene& s) { DeletePaths(s.f.c, {s.shown}, OnFailure::GoOn); }, "Deleted file ",
       ""},
      {"a drop that deletes it", true,
       [](Scene& s) {
         Drops drops;
         drops.mode = DropMode::DeleteFiles;
         drops.queue.push_back({s.shown});
         LookForFiles(s.f.c, drops, DropModeTable());
       },
       "Deleted file ", ""},
      {"Delete Current File", false, [](Scene& s) { DeleteCurrentFile(s.f.c); }, "Opened ", ""},
  };
  for (const Case& k : cases) {
    Scene s;
    if (k.edited) s.f.host.ed.Insert(0, "edited ");
    k.command(s);
    const std::string report = s.f.host.status;
    ASSERT_EQ(report.rfind(k.reportStart, 0), 0u) << k.what << ": " << report;
    // The watch's report of the change, as it comes once the command has ended.
    ShownFileChanged(s.f.c, s.shown);
    EXPECT_EQ(s.f.host.status, report) << k.what;
    EXPECT_TRUE(s.f.host.boxes.empty()) << k.what;
    if (!Exists(s.shown) || s.f.c.st.CurrentPath() != s.shown) continue;
    EXPECT_EQ(s.f.host.ed.text, k.textAfter) << k.what;
    EXPECT_EQ(s.f.c.st.textChanged, k.edited) << k.what;
    // Saved without "Save anyway?": the change on disk was the program's own.
    SaveFile(s.f.c);
    EXPECT_TRUE(s.f.host.boxes.empty()) << k.what << ": " << s.f.host.status;
    EXPECT_EQ(ReadFile(s.shown), k.textAfter) << k.what;
  }
}

TEST(OwnChanges, ASaveBeforeTheWatchHasReportedAsksNothingEither) {
  Scene s;
  s.f.host.ed.Insert(0, "edited ");
  ConvertPaths(s.f.c, {s.shown}, Direction::UnixToDos);
  SaveFile(s.f.c);
  EXPECT_TRUE(s.f.host.boxes.empty()) << s.f.host.status;
  EXPECT_EQ(ReadFile(s.shown), "edited one\ntwo\n");
}

TEST(OwnChanges, AnotherProgramsChangeAfterTheProgramsOwnIsStillNews) {
  Scene s;
  ConvertPaths(s.f.c, {s.shown}, Direction::UnixToDos);
  s.files.Write("shown.txt", "rewritten elsewhere\n");
  ShownFileChanged(s.f.c, s.shown);
  EXPECT_EQ(s.f.host.status.rfind("Reloaded ", 0), 0u) << s.f.host.status;
  EXPECT_EQ(s.f.host.ed.text, "rewritten elsewhere\n");
  DeletePaths(s.f.c, {s.other}, OnFailure::GoOn);  // another file's delete is not the shown one's
  std::remove(s.shown.c_str());
  ShownFileChanged(s.f.c, s.shown);
  EXPECT_NE(s.f.host.status.find("deleted by another program"), std::string::npos) << s.f.host.status;
}

}  // namespace
}  // namespace nudax
