/*
 * Checks how a dialog's answer becomes usable paths. ChooseFiles shows the dialog and, on cancel
 * or failure, returns false with the status line empty; SplitSelection joins the chosen folder and
 * names into full paths, or refuses with an error in the status line. The fake host takes scripted
 * choices and records the dialogs and statuses that the tests read.
 */
#include <gtest/gtest.h>

#include "files/FileDialog.h"
#include "support/FakeHost.h"

namespace nudax {
namespace {

using testing::Chosen;
using testing::Fixture;

TEST(SplitSelection, BuildsFullPathsFromFolderAndNames) {
  struct Case {
    std::string folder;
    std::vector<std::string> names, want;
  } cases[] = {
      {"/docs", {"a.txt"}, {"/docs/a.txt"}},
      {"/docs", {"a.txt", "b.txt"}, {"/docs/a.txt", "/docs/b.txt"}},
      {"/", {"a.txt", "b.txt"}, {"/a.txt", "/b.txt"}},
      {"/", {"a.txt"}, {"/a.txt"}},
      // A name with spaces stays one path.
      {"/home/u", {"my notes.txt", "b.txt"}, {"/home/u/my notes.txt", "/home/u/b.txt"}},
      {"/Docs", {"New.TXT"}, {"/Docs/New.TXT"}},  // kept as chosen
  };
  for (const auto& k : cases) {
    Fixture f;
    std::vector<std::string> paths;
    ASSERT_TRUE(SplitSelection(f.c, Chosen(k.folder, k.names), paths));
    EXPECT_EQ(paths, k.want);
  }
}

TEST(SplitSelection, RefusesASelectionWithoutFolder) {
  Fixture f;
  std::vector<std::string> paths;
  EXPECT_FALSE(SplitSelection(f.c, Chosen("", {"a.txt"}), paths));
  // rfind with position 0 can match only at the start, so the error number is fixed here and the
  // wording after it is left open.
  EXPECT_EQ(f.host.status.rfind("Error(44): \"", 0), 0u);
}

TEST(ChooseFiles, CancelClearsTheStatusAndGivesTheFocusBack) {
  Fixture f;
  f.host.status = "old";
  f.host.choices.push_back(testing::Cancelled());
  FileChoice choice;
  EXPECT_FALSE(ChooseFiles(f.c, "/a/b.txt", "Open file(s)", FileDialogFlags::ExistingFiles, choice));
  EXPECT_EQ(f.host.status, "");
  EXPECT_TRUE(f.host.ed.focused);
  ASSERT_EQ(f.host.dialogs.size(), 1u);
  EXPECT_EQ(f.host.dialogs[0].initialName, "/a/b.txt");
  EXPECT_EQ(f.host.dialogs[0].filter, "Any|*.*|Html|*.htm;*.html|Txt|*.txt");
  EXPECT_EQ(f.host.dialogs[0].flags, FileDialogFlags::ExistingFiles);
}

TEST(ChooseFiles, ADialogFailureIsReportedThenCleared) {
  Fixture f;
  FileChoice failed;
  failed.error = "no dialog";
  f.host.choices.push_back(failed);
  FileChoice choice;
  EXPECT_FALSE(ChooseFiles(f.c, "", "Dir", FileDialogFlags::ExistingFiles, choice));
  // The error is overwritten by the final clearing, so it can be seen only in the history.
  EXPECT_EQ(f.host.statusHistory.at(0), "Error(36): \"no dialog\"");
  EXPECT_EQ(f.host.status, "");
}

}  // namespace
}  // namespace nudax
