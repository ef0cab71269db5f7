// The shown file changed or deleted by another program.
#include <gtest/gtest.h>

#include <cstdio>

#include "files/FileCommands.h"
#include "files/OutsideChangeCommands.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Fixture;
using test_support::TempDir;

class OutsideChanges : public ::testing::Test {
 protected:
  TempDir dir;
  Fixture f;
  std::string path;
  test_support::FakeEditor& ed() { return f.host.ed; }
  void Open(const std::string& bytes) {
    path = dir.Write("log.txt", bytes);
    OpenPathList(f.c, {path});
  }
};

TEST_F(OutsideChanges, AnUnchangedTextIsReloadedKeepingTheCaretAndTheFirstRow) {
  Open("line 1\nline 2\nline 3\n");
  ed().SetSelStart(9);
  ed().ScrollToShow(7);
  dir.Write("log.txt", "line 1\nline 2\nline 3\nline 4\n");
  ShownFileChanged(f.c, path);
  EXPECT_EQ(ed().text, "line 1\nline 2\nline 3\nline 4\n");
  EXPECT_EQ(ed().selStart, 9);
  EXPECT_EQ(ed().firstVisible, 7);
  EXPECT_EQ(f.host.status, "Reloaded \"" + path + "\" (28 bytes)");
  EXPECT_FALSE(f.c.st.textChanged);
  // A caret at the end of a growing log stays at its end.
  ed().SetSelStart(ed().Length());
  dir.Write("log.txt", "line 1\nline 2\nline 3\nline 4\nline 5\n");
  ShownFileChanged(f.c, path);
  EXPECT_EQ(ed().selStart, ed().Length());
  EXPECT_EQ(ed().firstVisible, 7);
  // The file as the editor last read or wrote it (its own save) is no news.
  f.host.status = "kept";
  const int loads = ed().loads;
  ShownFileChanged(f.c, path);
  EXPECT_EQ(ed().loads, loads);
  EXPECT_EQ(f.host.status, "kept");
}

TEST_F(OutsideChanges, AChangedTextIsKeptAndTheStatusLineSaysSo) {
  Open("mine\n");
  ed().SetSelStart(4);
  ed().SetSelText("!");
  ASSERT_TRUE(f.c.st.textChanged);
  dir.Write("log.txt", "theirs, longer\n");
  ShownFileChanged(f.c, path);
  EXPECT_EQ(ed().text, "mine!\n");
  EXPECT_TRUE(f.c.st.textChanged);
  EXPECT_EQ(f.host.status, "\"" + path + "\" has been changed by another program");
  // Saving now still asks before it overwrites their change; No keeps both.
  f.host.answers = {Answer::No};
  SaveFile(f.c);
  EXPECT_EQ(test_support::ReadFile(path), "theirs, longer\n");
}

TEST_F(OutsideChanges, ADeletedFileIsSaidSoAndTheTextKept) {
  Open("keep me\n");
  ASSERT_EQ(std::remove(path.c_str()), 0);
  ShownFileChanged(f.c, path);
  EXPECT_EQ(ed().text, "keep me\n");
  EXPECT_EQ(f.host.status, "\"" + path + "\" has been deleted by another program");
}

TEST_F(OutsideChanges, AFileThatIsNotTheShownOneIsLeftAlone) {
  Open("shown\n");
  const std::string other = dir.Write("other.txt", "other\n");
  f.host.status = "kept";
  ShownFileChanged(f.c, other);
  ShownFileChanged(f.c, "");
  EXPECT_EQ(ed().text, "shown\n");
  EXPECT_EQ(f.host.status, "kept");
}

}  // namespace
}  // namespace nudax
