// Insert File(s), Dir, Delete File(s) and the line-end conversions of the text.
#include <gtest/gtest.h>

#include "filetools/FileToolCommands.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Cancelled;
using test_support::Chosen;
using test_support::Exists;
using test_support::TempDir;

// Drives the file tool commands against a fake host. A test seeds the fake editor's text and caret
// and queues chooser results or message box answers before it calls a command, then reads back the
// text, status, dialogs and disk. gtest builds a new fixture for each test, but the cases of a
// loop inside one test share it, so those loops set again whatever state they check.
class Tools : public ::testing::Test {
 protected:
  test_support::Fixture f;
  TempDir dir;
  Context& c() { return f.c; }
  test_support::FakeEditor& ed() { return f.host.ed; }
  // Writes the fake's fields directly, so the setup does not count as an edit in a test that hooks
  // onChanged. The selection length is left as it was; a test that needs a selection sets it
  // afterwards.
  void SetText(std::string text, Pos caret) {
    ed().text = std::move(text);
    ed().selStart = caret;
  }
};

// The files go in at 10, 13 and 15, each start moved on by the size of the file before it (3, then
// 2 bytes), and the caret ends back at 10.
TEST_F(Tools, InsertFilesPutsEachAfterTheLastAndReturnsTheCaret) {
  for (auto [name, text] : {std::pair{"a.txt", "AAA"}, {"b.txt", "BB"}, {"c.txt", "C"}}) dir.Write(name, text);
  SetText("0123456789tail", 10);
  c().st.nav.SetList(0, {dir / "shown.txt"});
  f.host.choices.push_back(Chosen(dir.path(), {"a.txt", "b.txt", "c.txt"}));
  InsertFiles(c());
  EXPECT_EQ(ed().text, "0123456789AAABBCtail");
  EXPECT_EQ(ed().selStart, 10);
  EXPECT_EQ(f.host.status, "Inserted \"" + (dir / "c.txt") + "\" (1 bytes)");
  EXPECT_EQ(f.host.statusHistory.front(), "Inserted \"" + (dir / "a.txt") + "\" (3 bytes)");
  EXPECT_TRUE(c().st.textChanged);  // inserted text is offered for saving like any change
  ASSERT_EQ(f.host.dialogs.size(), 1u);
  EXPECT_EQ(f.host.dialogs[0].title, "Insert file(s)");
  EXPECT_EQ(f.host.dialogs[0].initialName, dir / "shown.txt");
  EXPECT_EQ(f.host.dialogs[0].flags, FileChooserFlags::ExistingFiles);
}

// The empty file ends the run, so c.txt is never inserted. The caret stays behind the text already
// inserted, at 1 + 3 = 4, and does not return to 1 as after a full run.
TEST_F(Tools, InsertFilesStopsAtAnEmptyFile) {
  dir.Write("a.txt", "AAA");
  dir.Write("empty.txt", "");
  dir.Write("c.txt", "C");
  SetText("xy", 1);
  f.host.choices.push_back(Chosen(dir.path(), {"a.txt", "empty.txt", "c.txt"}));
  InsertFiles(c());
  EXPECT_EQ(ed().text, "xAAAy");
  EXPECT_EQ(ed().selStart, 4);
  EXPECT_EQ(f.host.status, "Zero length file");
}

TEST_F(Tools, InsertFilesKeepsTheSelectedText) {
  dir.Write("a.txt", "AAA");
  SetText("0123", 1);
  // Selects "12". The insertion goes in front of the selection and does not replace it, so both
  // characters survive.
  ed().selLength = 2;
  f.host.choices.push_back(Chosen(dir.path(), {"a.txt"}));
  InsertFiles(c());
  EXPECT_EQ(ed().text, "0AAA123");
  EXPECT_EQ(ed().selStart, 1);
}

TEST_F(Tools, CancelledChooserChangesNothing) {
  for (auto command : {InsertFiles, Dir, DeleteFiles}) {
    SetText("text", 2);
    c().st.textChanged = false;
    // A stale status, to show that each command clears the line even when the chooser is
    // cancelled.
    f.host.status = "before";
    f.host.choices.push_back(Cancelled());
    command(c());
    EXPECT_EQ(ed().text, "text");
    EXPECT_EQ(ed().selStart, 2);
    EXPECT_EQ(f.host.status, "");
    EXPECT_FALSE(c().st.textChanged);
  }
}

// One name is joined to its folder, with no doubled slash in the root. Several names give the
// folder first, then each name on its own line behind four spaces, with no line end after the
// last.
TEST_F(Tools, DirInsertsTheFolderAndNamesAtTheCaret) {
  struct Case {
    const char* what;
    FileChoice choice;
    std::string inserted;
  } cases[] = {
      {"one name", Chosen("/home/u/docs", {"a.txt"}), "/home/u/docs/a.txt"},
      {"one name in the root", Chosen("/", {"a.txt"}), "/a.txt"},
      {"several names", Chosen("/home/u/docs", {"a.txt", "b.txt"}), "/home/u/docs\r\n    a.txt\r\n    b.txt"},
      {"names with spaces", Chosen("/home/u/my docs", {"a b.txt", "c.txt"}),
       "/home/u/my docs\r\n    a b.txt\r\n    c.txt"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetText("[]", 1);
    f.host.choices.push_back(k.choice);
    Dir(c());
    EXPECT_EQ(ed().text, "[" + k.inserted + "]");
    // The caret ends behind the inserted text: "/a.txt" has 6 characters, so it moves from 1 to 7.
    EXPECT_EQ(ed().selStart, 1 + static_cast<Pos>(k.inserted.size()));
    EXPECT_EQ(f.host.dialogs.back().title, "Dir");
    EXPECT_EQ(f.host.dialogs.back().initialName, "*.*");
  }
  EXPECT_TRUE(f.host.statusHistory.empty());
}

TEST_F(Tools, DeleteFilesGoesOnPastAFileItCannotDelete) {
  dir.Write("b.txt", "b");
  dir.Write("c.txt", "c");
  // The missing file comes first, so a run that stopped at the first failure would leave both
  // others on disk.
  f.host.choices.push_back(Chosen(dir.path(), {"missing.txt", "b.txt", "c.txt"}));
  DeleteFiles(c());
  EXPECT_FALSE(Exists(dir / "b.txt"));
  EXPECT_FALSE(Exists(dir / "c.txt"));
  EXPECT_EQ(f.host.statusHistory,
            (std::vector<std::string>{"No such file or directory", "Deleted file \"" + (dir / "b.txt") + "\"",
                                      "Deleted file \"" + (dir / "c.txt") + "\""}));
  EXPECT_EQ(f.host.dialogs[0].title, "Delete file(s)");
  EXPECT_EQ(f.host.dialogs[0].initialName, "");
}

TEST_F(Tools, DeleteFilesOffersToSaveFirst) {
  dir.Write("b.txt", "b");
  c().st.textChanged = true;
  f.host.answers = {Answer::Cancel};
  DeleteFiles(c());
  // Cancel ends the command before the chooser opens, which is why no choice is queued for this
  // call.
  EXPECT_TRUE(f.host.dialogs.empty());
  EXPECT_TRUE(Exists(dir / "b.txt"));

  f.host.answers = {Answer::No};
  f.host.choices.push_back(Chosen(dir.path(), {"b.txt"}));
  DeleteFiles(c());
  EXPECT_FALSE(Exists(dir / "b.txt"));
  // One question per call: the cancelled run left the text marked changed, so the second run asks
  // again.
  EXPECT_EQ(f.host.boxes.size(), 2u);
}

// A single CR LF anywhere leaves the whole text as it is, even its bare LFs; a lone CR does not
// count as a Dos line end.
TEST_F(Tools, TextUnixToDos) {
  struct Case {
    std::string text, result, status;
  } cases[] = {
      {"a\nb\n", "a\r\nb\r\n", ""},
      {"a\rb\n", "a\rb\r\n", ""},
      {"no line end", "no line end", ""},
      {"a\nb\r\nc\n", "a\nb\r\nc\n", "This already is a Dos file"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    SetText(k.text, 3);
    c().st.textChanged = false;
    f.host.status = "";
    TextUnixToDos(c());
    EXPECT_EQ(ed().text, k.result);
    EXPECT_EQ(f.host.status, k.status);
    // An empty status means the conversion ran, and that marks the text changed even when it held
    // no line end to convert.
    EXPECT_EQ(c().st.textChanged, k.status.empty());
    EXPECT_EQ(f.host.busyDepth, 0);
  }
}

TEST_F(Tools, TextDosToUnixDropsEveryCr) {
  // A lone CR goes too, without an LF in its place, so "b\rc" joins into "bc".
  for (auto [text, result] : {std::pair{"a\r\nb\rc", "a\nbc"}, {"\r", ""}, {"\r\n\r\n", "\n\n"}}) {
    SetText(text, 0);
    c().st.textChanged = false;
    TextDosToUnix(c());
    EXPECT_EQ(ed().text, result);
    EXPECT_TRUE(c().st.textChanged);
    EXPECT_EQ(f.host.busyDepth, 0);
  }
  // Exactly 1 shows that the busy state was entered and never nested; the depth of 0 after each
  // run shows it was left again.
  EXPECT_EQ(f.host.maxBusyDepth, 1);
}

// A text without CR is left alone: not set again (which would make an undo step of nothing), not
// marked changed, and the status line says why, as Unix -> Dos does for a Dos text.
TEST_F(Tools, TextDosToUnixOfATextWithoutCrChangesNothing) {
  int changes = 0;
  // Counts edits, because comparing the text alone could not tell an untouched text from one set
  // again to the same value.
  ed().onChanged = [&] { ++changes; };
  for (const char* text : {"plain\nlines\n", "plain", ""}) {
    SetText(text, 2);
    c().st.textChanged = false;
    TextDosToUnix(c());
    EXPECT_EQ(ed().text, text);
    EXPECT_EQ(changes, 0) << text;
    EXPECT_FALSE(c().st.textChanged) << text;
    EXPECT_EQ(f.host.status, messages::kAlreadyUnix);
  }
}

}  // namespace
}  // namespace nudax
