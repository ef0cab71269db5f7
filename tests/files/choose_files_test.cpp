/*
 * Checks how a file chooser's answer becomes full paths, how the text of a name box is split into
 * names, and how a list of paths is put into the form of a chooser's answer. The two conversions
 * meet in one test, which feeds the result of ChoiceOfPaths to SplitSelection and expects the
 * original paths, so they must stay inverses of each other. The dialog tests queue an answer in
 * the fake host before calling ChooseFiles, then read back the recorded dialog, the status line
 * and the focus.
 */
#include <gtest/gtest.h>

#include "files/ChooseFiles.h"
#include "support/FakeHost.h"

namespace nudax {
namespace {

using test_support::Chosen;
using test_support::Fixture;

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

// Quotes decide the splitting. Quoted names end at their closing quote, even with no space before
// the next one. An empty pair gives no name, and a last quote left open still gives its name, so
// the row with a.txt, an empty pair and an open b yields two names.
TEST(TypedNames, TakesTheNamesAsTypedInTheirOrder) {
  struct Case {
    std::string box;
    std::vector<std::string> want;
  } cases[] = {
      {"a.txt", {"a.txt"}},
      {"  my notes.txt ", {"my notes.txt"}},  // unquoted: one name, spaces inside kept
      {"\"c.txt\" \"a.txt\" \"b.txt\"", {"c.txt", "a.txt", "b.txt"}},
      {"\"/x/c.txt\" \"/x/a.txt\" \"/x/b.txt\"", {"/x/c.txt", "/x/a.txt", "/x/b.txt"}},
      {"\"a.txt\" \"a.txt\"", {"a.txt", "a.txt"}},  // typed twice, given twice
      {"\"my notes.txt\"\"b.txt\"", {"my notes.txt", "b.txt"}},
      {"\"a.txt\" \"\" \"b", {"a.txt", "b"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& k : cases) EXPECT_EQ(TypedNames(k.box), k.want) << k.box;
}

TEST(ChoiceOfPaths, KeepsEveryPathInItsOrderWithinTheirCommonFolder) {
  struct Case {
    std::vector<std::string> paths;
    std::string folder;
    std::vector<std::string> names;
  } cases[] = {
      {{"/w/c.txt", "/w/a.txt", "/w/b.txt"}, "/w", {"c.txt", "a.txt", "b.txt"}},
      {{"/w/a.txt"}, "/w", {"a.txt"}},
      {{"/a.txt", "/b.txt"}, "/", {"a.txt", "b.txt"}},
      {{"/w/a.txt", "/other/b.txt"}, "/", {"w/a.txt", "other/b.txt"}},
      {{"/w/sub/b.txt", "/w/a.txt"}, "/w", {"sub/b.txt", "a.txt"}},
      {{"/web/a.txt", "/we/b.txt"}, "/", {"web/a.txt", "we/b.txt"}},  // a common start of names is no folder
  };
  for (const auto& k : cases) {
    const FileChoice choice = ChoiceOfPaths(k.paths);
    EXPECT_TRUE(choice.chosen);
    EXPECT_EQ(choice.folder, k.folder);
    EXPECT_EQ(choice.names, k.names);
    Fixture f;
    std::vector<std::string> back;
    // A name may carry a subfolder: "/w" with "sub/b.txt" must join to "/w/sub/b.txt" again.
    ASSERT_TRUE(SplitSelection(f.c, choice, back));
    EXPECT_EQ(back, k.paths);  // the full paths come back whole
  }
  EXPECT_FALSE(ChoiceOfPaths({}).chosen);
}

TEST(SplitSelection, RefusesASelectionWithoutFolder) {
  Fixture f;
  std::vector<std::string> paths;
  EXPECT_FALSE(SplitSelection(f.c, Chosen("", {"a.txt"}), paths));
  // Searching with rfind from position 0 can match only at the start, so this fixes the prefix and
  // leaves the quoted message free.
  EXPECT_EQ(f.host.status.rfind("Error(44): \"", 0), 0u);
}

TEST(ChooseFiles, CancelClearsTheStatusAndGivesTheFocusBack) {
  Fixture f;
  // A leftover status makes the clearing visible; with an empty one the check below would pass
  // even if nothing were cleared.
  f.host.status = "old";
  f.host.choices.push_back(test_support::Cancelled());
  FileChoice choice;
  EXPECT_FALSE(ChooseFiles(f.c, "/a/b.txt", "Open file(s)", FileChooserFlags::ExistingFiles, choice));
  EXPECT_EQ(f.host.status, "");
  EXPECT_TRUE(f.host.ed.focused);
  ASSERT_EQ(f.host.dialogs.size(), 1u);
  EXPECT_EQ(f.host.dialogs[0].initialName, "/a/b.txt");
  EXPECT_EQ(f.host.dialogs[0].filter, "Any|*.*|Html|*.htm;*.html|Txt|*.txt");
  EXPECT_EQ(f.host.dialogs[0].flags, FileChooserFlags::ExistingFiles);
}

TEST(ChooseFiles, ADialogFailureStaysOnTheStatusLine) {
  Fixture f;
  FileChoice failed;
  failed.error = "no dialog";
  f.host.choices.push_back(failed);
  FileChoice choice;
  EXPECT_FALSE(ChooseFiles(f.c, "", "Dir", FileChooserFlags::ExistingFiles, choice));
  // Comparing the whole history, not just the last status, also catches a second message before or
  // after the error.
  EXPECT_EQ(f.host.statusHistory, (std::vector<std::string>{"Error(36): \"no dialog\""}));
  EXPECT_TRUE(f.host.ed.focused);
}

}  // namespace
}  // namespace nudax
