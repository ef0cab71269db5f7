// The open, save and move commands against their state tables, with real files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "files/FileCommands.h"
#include "files/MoveCommands.h"
#include "model/Report.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Chosen;
using test_support::Fixture;
using test_support::ReadFile;
using test_support::TempDir;

// Gives each test a fresh folder of real files and a fake host around a real editor state. The
// files hold 3, 4, 5 and 0 bytes with different letters, so the editor's text or the byte count in
// the status tells which one was loaded. Answers to dialogs and boxes are queued in the host
// before the command that asks for them.
class Commands : public ::testing::Test {
 protected:
  TempDir dir;
  Fixture f;
  std::string a, b, c, e;  // three files and an empty one
  Commands() {
    a = dir.Write("a.txt", "aaa");
    b = dir.Write("b.txt", "bbbb");
    c = dir.Write("c.txt", "ccccc");
    e = dir.Write("empty.txt", "");
  }
  EditorState& st() { return f.c.st; }
  // Opens the files as the list of level 0, through the dialog.
  void Open(std::vector<std::string> names) {
    f.host.choices.push_back(Chosen(dir.path(), std::move(names)));
    OpenFiles(f.c);
  }
  // LastAt is the index of the last entry, not a count, hence the inclusive bound. Entries stored
  // beyond it from an earlier, longer list are left out.
  std::vector<std::string> List(int level) {
    std::vector<std::string> v;
    for (long i = 0; i <= st().nav.LastAt(level); ++i) v.push_back(st().nav.PathAt(level, i));
    return v;
  }
};

TEST_F(Commands, OpenFilesMakesTheListOfLevelZero) {
  // Starting at level 2 shows that opening files goes back to level 0 rather than filling the
  // current level.
  SetLevel(f.c, 2);
  Open({"a.txt", "b.txt", "c.txt"});
  EXPECT_EQ(List(0), (std::vector{a, b, c}));
  EXPECT_EQ(st().nav.Level(), 0);
  EXPECT_EQ(f.host.levelLabel, "0");
  EXPECT_EQ(st().nav.CurrentAt(0), 0);
  EXPECT_EQ(st().nav.Lists().Size(), 3);
  EXPECT_FALSE(st().textChanged);
  EXPECT_EQ(f.host.ed.text, "aaa");
  EXPECT_EQ(f.host.title, "Nudax editor - " + a + " - file #1 of 3");
  EXPECT_EQ(f.host.status, "Opened \"" + a + "\" (3 bytes)");
  EXPECT_EQ(f.host.dialogs.at(0).title, "Open file(s)");
}

TEST_F(Commands, OpeningFewerFilesKeepsLeftoversAndNeverShrinks) {
  Open({"a.txt", "b.txt", "c.txt", "a.txt", "b.txt"});
  EXPECT_EQ(st().nav.Lists().Size(), 5);
  Open({"c.txt"});
  // The reachable end drops to index 0 while the storage stays at five entries, so Size must not
  // be used as the length of the current list.
  EXPECT_EQ(st().nav.LastAt(0), 0);
  EXPECT_EQ(st().nav.Lists().Size(), 5);
  EXPECT_EQ(st().nav.PathAt(0, 4), b);  // out of reach, still stored
  EXPECT_EQ(f.host.title, "Nudax editor - " + c + " - file #1 of 1");
}

TEST_F(Commands, OpenFilesWhoseFirstFileIsEmptyChangesNothing) {
  Open({"a.txt"});
  // The first file decides: b.txt is readable, yet the whole new list is refused and the old list
  // and text stay.
  Open({"empty.txt", "b.txt"});
  EXPECT_EQ(f.host.status, "Zero length file");
  EXPECT_EQ(List(0), (std::vector{a}));
  EXPECT_EQ(f.host.ed.text, "aaa");
}

TEST_F(Commands, ALongListGrowsOnlyItsOwnLevel) {
  std::vector<std::string> names(40000, "a.txt");
  names.back() = "c.txt";
  Open(names);
  EXPECT_EQ(st().nav.Lists().Size(), 40000);
  EXPECT_EQ(st().nav.PathAt(0, 39999), c);
  // The same index on level 1 reads as an empty path, so growing level 0 must neither spill into
  // other levels nor make a read there fail.
  EXPECT_EQ(st().nav.PathAt(1, 39999), "");
  // Jumping to index 39998 spares the steps in between; one NextFile then reaches index 39999,
  // which the title counts from 1 as #40000.
  st().nav.MoveTo(39998);
  NextFile(f.c);
  EXPECT_EQ(f.host.title, "Nudax editor - " + c + " - file #40000 of 40000");
}

TEST_F(Commands, SavePromptBeforeOpenFilesNewFileAndTheMoves) {
  // Each command that may discard a changed text asks first; Cancel changes nothing at all.
  using Cmd = void (*)(Context&);
  // Level 1 with the position on the middle of three entries leaves a file on both sides and a
  // level above. None of the moves can therefore stop at an end before it reaches the question.
  for (Cmd cmd : {Cmd{OpenFiles}, Cmd{NewFile}, Cmd{NextFile}, Cmd{PreviousFile}, Cmd{UpOneLevel}}) {
    Fixture g;
    g.c.st.nav.SetList(1, {a, b, c});
    SetLevel(g.c, 1);
    g.c.st.nav.MoveTo(1);
    // SetText on the fake editor counts as an edit and sets textChanged. Tests that want an
    // unchanged text have to clear the flag afterwards.
    g.host.ed.SetText("changed");
    g.host.status = "before";
    g.host.answers = {Answer::Cancel};
    cmd(g.c);
    EXPECT_EQ(g.host.boxes.size(), 1u);
    EXPECT_EQ(g.host.ed.text, "changed");
    EXPECT_EQ(g.c.st.nav.Level(), 1);
    EXPECT_EQ(g.c.st.nav.CurrentAt(1), 1);
    EXPECT_TRUE(g.c.st.textChanged);
    EXPECT_EQ(g.host.status, "before");
    EXPECT_TRUE(g.host.dialogs.empty());
  }
}

TEST_F(Commands, SavePromptYesSavesFirstAndNoDiscards) {
  Open({"a.txt", "b.txt"});
  f.host.ed.SetText("edited a");
  // The answer must be queued before the move. Yes writes a.txt before b.txt is loaded, and the
  // later step back proves it by reading "edited a" from disk.
  f.host.answers = {Answer::Yes};
  NextFile(f.c);
  EXPECT_EQ(ReadFile(a), "edited a");
  EXPECT_EQ(f.host.ed.text, "bbbb");
  f.host.ed.SetText("edited b");
  f.host.answers = {Answer::No};
  PreviousFile(f.c);
  EXPECT_EQ(ReadFile(b), "bbbb");
  EXPECT_EQ(f.host.ed.text, "edited a");
}

TEST_F(Commands, NewFileEmptiesTheListOfTheCurrentLevel) {
  Open({"a.txt", "b.txt"});
  // Two entries with empty paths and the position on the second show that NewFile cuts the list to
  // one empty entry and returns to position 0, while the level stays 2.
  st().nav.SetList(2, {"", ""});
  SetLevel(f.c, 2);
  st().nav.MoveTo(1);
  NewFile(f.c);
  EXPECT_EQ(st().nav.Level(), 2);
  EXPECT_EQ(st().nav.CurrentAt(2), 0);
  EXPECT_EQ(st().nav.LastAt(2), 0);
  EXPECT_EQ(st().nav.PathAt(2, 0), "");
  EXPECT_EQ(f.host.ed.text, "");
  EXPECT_FALSE(st().textChanged);
  EXPECT_EQ(f.host.title, "Nudax editor");
  EXPECT_EQ(f.host.status, "");
  // The new text counts as unchanged, so going up needs no queued answer.
  UpOneLevel(f.c);
  EXPECT_EQ(st().nav.Level(), 1);
}

TEST_F(Commands, SaveAndSaveAs) {
  Open({"a.txt", "b.txt", "c.txt"});
  NextFile(f.c);
  f.host.ed.SetText("new b");
  SaveFile(f.c);
  EXPECT_EQ(ReadFile(b), "new b");
  EXPECT_EQ(f.host.status, "Saved \"" + b + "\"");
  EXPECT_FALSE(st().textChanged);

  // The position is still on the second entry, so Save As puts d.txt in place of b.txt there, and
  // the neighbours a.txt and c.txt keep their places.
  f.host.choices.push_back(Chosen(dir.path(), {"d.txt"}));
  f.host.ed.SetText("as d");
  SaveFileAs(f.c);
  const std::string d = dir / "d.txt";
  EXPECT_EQ(ReadFile(d), "as d");
  EXPECT_EQ(List(0), (std::vector{a, d, c}));
  EXPECT_EQ(f.host.title, "Nudax editor - " + d + " - file #2 of 3");
  EXPECT_EQ(f.host.status, "Saved \"" + d + "\"");
  EXPECT_EQ(f.host.dialogs.back().initialName, b);
  EXPECT_FALSE(st().textChanged);
}

TEST_F(Commands, SaveAsCancelledOrFailedChangesNothing) {
  Open({"a.txt"});
  f.host.ed.SetText("x");
  f.host.choices.push_back(test_support::Cancelled());
  SaveFileAs(f.c);
  EXPECT_EQ(f.host.status, "");
  // The folder does not exist, so the write itself fails after the dialog succeeded. The entry
  // must keep its old path and the text must still count as changed, or the edit could be lost
  // without a question.
  f.host.choices.push_back(Chosen(dir / "missing", {"d.txt"}));
  SaveFileAs(f.c);
  EXPECT_EQ(f.host.status, "Error(5): \"No such file or directory\"");
  EXPECT_EQ(List(0), (std::vector{a}));
  EXPECT_TRUE(st().textChanged);
  EXPECT_EQ(ReadFile(a), "aaa");
}

TEST_F(Commands, SaveAsAsksBeforeReplacingAnExistingFile) {
  Open({"a.txt"});
  f.host.ed.SetText("mine");
  // No has to come first: it leaves b.txt, the list and the changed text as they were, so the Yes
  // round starts from the same state. The boxes add up over both rounds, which is why one and then
  // two are expected.
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    f.host.answers.push_back(answer);
    f.host.choices.push_back(Chosen(dir.path(), {"b.txt"}));
    SaveFileAs(f.c);
    ASSERT_EQ(f.host.boxes.size(), answer == Answer::No ? 1u : 2u);
    EXPECT_EQ(f.host.boxes.back().prompt, "\"" + b + "\" already exists. Replace it?");
    EXPECT_EQ(f.host.boxes.back().buttons, Buttons::YesNoWarning);  // No is the default
    EXPECT_EQ(ReadFile(b), answer == Answer::No ? "bbbb" : "mine");
    EXPECT_EQ(List(0), (std::vector{answer == Answer::No ? a : b}));
    EXPECT_EQ(st().textChanged, answer == Answer::No);
  }
}

// Another program changes the shown file's size, its time or the file itself (a new file of the
// same size and time under its name): a save asks first, and No keeps both the file and the text.
TEST_F(Commands, ASaveOverAFileAnotherProgramChangedAsksFirst) {
  // File times use their own clock, so the seconds since the Unix epoch are converted from system
  // time first.
  const auto setTime = [](const std::string& path, long seconds) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::from_sys(
                                               std::chrono::sys_seconds(std::chrono::seconds(seconds))));
  };
  struct Change {
    const char* what;
    std::function<void(const std::string&)> make;
    std::string left;  // what the other program left in the file
  } changes[] = {
      {"size", [&](const std::string& p) { std::ofstream(p, std::ios::app) << "+"; }, "aaa+"},
      {"time", [&](const std::string& p) { setTime(p, 1000000000); }, "aaa"},
      {"identity",
       [&](const std::string& p) {
         // The time is copied from the old file before the rename and the bytes are the same
         // three, so size and time match. Both files exist at once until the rename, so their
         // inode numbers differ, and only that identity can give the change away.
         const auto time = std::filesystem::last_write_time(p);
         const std::string other = dir.Write("other", "aaa");
         std::filesystem::last_write_time(other, time);
         std::rename(other.c_str(), p.c_str());
       },
       "aaa"},
  };
  for (const Change& k : changes) {
    SCOPED_TRACE(k.what);
    // Each round rewrites the file and sets a fixed old time before opening it. The "time" row
    // then differs for certain, 1000000000 against 900000000, without depending on how fast the
    // test runs.
    dir.Write("a.txt", "aaa");
    setTime(a, 900000000);
    Open({"a.txt"});
    f.host.ed.SetText("edited");
    k.make(a);
    f.host.boxes.clear();
    f.host.answers = {Answer::No};
    SaveFile(f.c);
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].prompt, "\"" + a + "\" has been changed by another program. Save anyway?");
    EXPECT_EQ(f.host.boxes[0].buttons, Buttons::YesNoWarning);
    EXPECT_EQ(ReadFile(a), k.left);
    EXPECT_EQ(f.host.ed.text, "edited");
    EXPECT_TRUE(st().textChanged);
    // The save prompt before a move asks the same; No there keeps the text and stays.
    f.host.answers = {Answer::Yes, Answer::No};
    NewFile(f.c);
    EXPECT_EQ(f.host.boxes.size(), 3u);
    EXPECT_EQ(f.host.ed.text, "edited");
    EXPECT_EQ(ReadFile(a), k.left);
    f.host.answers = {Answer::Yes};
    SaveFile(f.c);
    EXPECT_EQ(ReadFile(a), "edited");
    EXPECT_FALSE(st().textChanged);
    // What the editor wrote itself is no change by another program.
    f.host.ed.SetText("edited again");
    // The count stays at four, the fourth box being from the save answered with Yes. This needs
    // the editor to renew what it remembers of the file after each of its own writes.
    SaveFile(f.c);
    EXPECT_EQ(f.host.boxes.size(), 4u);
    EXPECT_EQ(ReadFile(a), "edited again");
  }
}

// A file with a second name is written in place: both names keep the new text, and the next save
// does not take the editor's own write for another program's.
TEST_F(Commands, SavingAFileWithTwoNamesKeepsBoth) {
  // A hard link gives the same file a second name. Replacing a.txt by a new file would leave the
  // old text under second.txt, so reading the second name shows whether the write went in place.
  const std::string second = dir / "second.txt";
  ASSERT_EQ(::link(a.c_str(), second.c_str()), 0);
  Open({"a.txt"});
  // The second round matters: if the first save left an outdated record of the file, this one
  // would ask and the check for no boxes would fail.
  for (const char* text : {"one", "two"}) {
    f.host.ed.SetText(text);
    SaveFile(f.c);
    EXPECT_EQ(f.host.status, "Saved \"" + a + "\"");
    EXPECT_EQ(ReadFile(second), text);
  }
  EXPECT_TRUE(f.host.boxes.empty());
}

TEST_F(Commands, SaveWithoutFileAsksForAName) {
  f.host.ed.SetText("fresh");
  f.host.choices.push_back(Chosen(dir.path(), {"fresh.txt"}));
  // Without a path for the current entry, a plain save goes through the Save As dialog, so a
  // choice must be queued.
  SaveFile(f.c);
  EXPECT_EQ(f.host.dialogs.at(0).title, "Save File As");
  EXPECT_EQ(ReadFile(dir / "fresh.txt"), "fresh");
}

TEST_F(Commands, ReloadReplacesChangesWithoutAsking) {
  ReloadFile(f.c);  // no file: nothing at all
  EXPECT_EQ(f.host.status, "");
  Open({"c.txt"});
  f.host.ed.SetText("changed");
  ReloadFile(f.c);
  EXPECT_EQ(f.host.ed.text, "ccccc");
  EXPECT_EQ(f.host.status, "Reloaded \"" + c + "\" (5 bytes)");
  EXPECT_FALSE(st().textChanged);
  EXPECT_TRUE(f.host.boxes.empty());
}

TEST_F(Commands, PreviousAndNextStopAtTheEndsBeforeAsking) {
  Open({"a.txt", "b.txt"});
  f.host.ed.SetText("changed");
  PreviousFile(f.c);
  EXPECT_EQ(f.host.status, "First file");
  // The text is still marked as changed here, so the absence of boxes shows that both ends are
  // checked before the save question.
  st().nav.MoveTo(1);
  NextFile(f.c);
  EXPECT_EQ(f.host.status, "Last file");
  EXPECT_TRUE(f.host.boxes.empty());
}

TEST_F(Commands, OneEntryListsRefuseBothWays) {
  NewFile(f.c);
  PreviousFile(f.c);
  EXPECT_EQ(f.host.status, "First file");
  NextFile(f.c);
  EXPECT_EQ(f.host.status, "Last file");
}

TEST_F(Commands, NextOntoAnUnreadableFileMovesAndCanStepOver) {
  f.host.choices.push_back(Chosen(dir.path(), {"a.txt", "empty.txt", "c.txt"}));
  OpenFiles(f.c);
  f.host.answers = {Answer::Ok};
  // The move is kept although the load fails: the position and title go to empty.txt while the
  // editor still holds "aaa". If the position went back instead, every further NextFile would meet
  // the same file and c.txt could not be reached.
  NextFile(f.c);
  EXPECT_EQ(f.host.statusHistory.at(f.host.statusHistory.size() - 1), "Zero length file");
  ASSERT_EQ(f.host.boxes.size(), 1u);
  EXPECT_EQ(f.host.boxes[0].prompt, "Cannot display this file");
  EXPECT_EQ(f.host.boxes[0].buttons, Buttons::OkOnly);
  EXPECT_EQ(f.host.title, "Nudax editor - " + e + " - file #2 of 3");
  EXPECT_EQ(f.host.ed.text, "aaa");
  NextFile(f.c);
  EXPECT_EQ(f.host.ed.text, "ccccc");
  EXPECT_EQ(f.host.title, "Nudax editor - " + c + " - file #3 of 3");
}

TEST_F(Commands, UpOneLevel) {
  UpOneLevel(f.c);
  EXPECT_EQ(f.host.status, "At highest level");
  Open({"a.txt", "b.txt"});
  NextFile(f.c);
  // Builds by hand the state one level down, with c's text shown. The flag is cleared because
  // SetText sets it, and UpOneLevel would otherwise ask about saving.
  SetLevel(f.c, 1);  // as after following a link from b
  st().nav.SetList(1, {c});
  f.host.ed.SetText("ccccc");
  st().textChanged = false;
  UpOneLevel(f.c);
  EXPECT_EQ(st().nav.Level(), 0);
  EXPECT_EQ(f.host.levelLabel, "0");
  // Level 0 keeps its own position while level 1 is in use, so going up returns to its second
  // file, not its first.
  EXPECT_EQ(f.host.ed.text, "bbbb");
  EXPECT_EQ(f.host.title, "Nudax editor - " + b + " - file #2 of 2");
  EXPECT_EQ(f.host.status, "Opened \"" + b + "\" (4 bytes)");
}

TEST_F(Commands, UpToATextWithoutFileEmptiesTheEditor) {
  // Nothing was opened on level 0, so its entry has no path. Going up then empties the editor
  // instead of loading, and writes no status.
  SetLevel(f.c, 1);
  f.host.ed.SetText("child");
  st().textChanged = false;
  f.host.status = "kept";
  UpOneLevel(f.c);
  EXPECT_EQ(st().nav.Level(), 0);
  EXPECT_EQ(f.host.ed.text, "");
  EXPECT_EQ(f.host.title, "Nudax editor");
  EXPECT_FALSE(st().textChanged);
  EXPECT_EQ(f.host.status, "kept");
}

// After a deletion the next file moves into the freed position and is shown. Deleting index 2 of
// three leaves no next one, so the position falls back to index 1, which the title shows as file
// #2 of 2.
TEST_F(Commands, DeleteCurrentFileAtEachPlace) {
  struct Case {
    long position;
    std::vector<std::string> names;
    std::vector<std::string> leftNames;
    std::string shown, title;
  } cases[] = {
      {0, {"a.txt", "b.txt", "c.txt"}, {"b.txt", "c.txt"}, "bbbb", "b.txt - file #1 of 2"},
      {1, {"a.txt", "b.txt", "c.txt"}, {"a.txt", "c.txt"}, "ccccc", "c.txt - file #2 of 2"},
      {2, {"a.txt", "b.txt", "c.txt"}, {"a.txt", "b.txt"}, "bbbb", "b.txt - file #2 of 2"},
  };
  for (const auto& k : cases) {
    Fixture g;
    TempDir d;
    for (auto* n : {"a.txt", "b.txt", "c.txt"})
      d.Write(n, std::string(n) == "a.txt" ? "aaa" : std::string(n) == "b.txt" ? "bbbb" : "ccccc");
    g.host.choices.push_back(Chosen(d.path(), k.names));
    OpenFiles(g.c);
    g.c.st.nav.MoveTo(k.position);
    DeleteCurrentFile(g.c);
    EXPECT_FALSE(test_support::Exists(d / k.names[k.position]));
    std::vector<std::string> want;
    for (auto& n : k.leftNames) want.push_back(d / n);
    std::vector<std::string> got;
    for (long i = 0; i <= g.c.st.nav.LastAt(0); ++i) got.push_back(g.c.st.nav.PathAt(0, i));
    EXPECT_EQ(got, want) << k.position;
    EXPECT_EQ(g.host.ed.text, k.shown);
    EXPECT_EQ(g.host.title, "Nudax editor - " + d.path() + "/" + k.title);
  }
}

TEST_F(Commands, DeleteTheOnlyEntry) {
  Open({"a.txt"});
  f.host.ed.SetText("unsaved");
  f.host.answers = {Answer::Yes};  // discard the changes
  DeleteCurrentFile(f.c);
  // One box is enough: the question about deleting also covers the unsaved text, so no separate
  // save question follows.
  EXPECT_EQ(f.host.boxes.size(), 1u);
  EXPECT_FALSE(test_support::Exists(a));
  EXPECT_EQ(f.host.ed.text, "");
  EXPECT_EQ(f.host.title, "Nudax editor");
  EXPECT_EQ(f.host.status, "Deleted \"" + a + "\"");
  EXPECT_EQ(st().nav.PathAt(0, 0), "");
  EXPECT_EQ(st().nav.CurrentAt(0), 0);
  EXPECT_EQ(st().nav.LastAt(0), 0);
  EXPECT_FALSE(st().textChanged);
  // The list still has one entry, now with an empty path, and a second delete must stop there with
  // a message.
  DeleteCurrentFile(f.c);
  EXPECT_EQ(f.host.status, "No filename available");
}

// Ctrl+D is a key other editors give to lines: with changes to the text, the file and the changes
// go only when the user says so, No being the default. An unchanged text's file goes at once.
TEST_F(Commands, DeleteCurrentFileAsksBeforeItDiscardsChanges) {
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    Fixture g;
    TempDir d;
    const std::string x = d.Write("x.txt", "xxx"), y = d.Write("y.txt", "yyyy");
    OpenPathList(g.c, {x, y});
    g.host.ed.SetText("unsaved");
    g.host.status = "before";
    g.host.answers = {answer};
    DeleteCurrentFile(g.c);
    ASSERT_EQ(g.host.boxes.size(), 1u);
    EXPECT_EQ(g.host.boxes[0].prompt, "Delete \"" + x + "\" and discard the changes to its text?");
    EXPECT_EQ(g.host.boxes[0].buttons, Buttons::YesNoWarning);
    EXPECT_EQ(g.host.boxes[0].title, "");  // the program's title
    EXPECT_EQ(test_support::Exists(x), answer == Answer::No);
    // LastAt is an index, so 1 means both entries are still listed and 0 means only y.txt is left.
    EXPECT_EQ(g.c.st.nav.LastAt(0), answer == Answer::No ? 1 : 0);
    EXPECT_EQ(g.host.ed.text, answer == Answer::No ? "unsaved" : "yyyy");
    EXPECT_EQ(g.c.st.textChanged, answer == Answer::No);
    EXPECT_EQ(g.host.status, answer == Answer::No ? "before" : "Opened \"" + y + "\" (4 bytes)");
  }
}

// Changes kept from another file after a move failed are that file's: the save question asks about
// them before the entry's file is deleted, and Cancel keeps both.
TEST_F(Commands, DeleteCurrentFileOffersAnotherFilesChangesForSaving) {
  // The entry and the text come apart here: the position is on empty.txt, the text belongs to
  // a.txt. The question must follow the text's own path, or a's edits would be written over or
  // thrown away with the wrong file.
  Open({"a.txt", "empty.txt", "c.txt"});
  f.host.answers = {Answer::Ok};
  NextFile(f.c);  // "Cannot display this file": the editor keeps a's text
  f.host.ed.SetText("edited a");
  f.host.answers = {Answer::Cancel};
  DeleteCurrentFile(f.c);
  // The first box is the notice that the file cannot be displayed, so the save question is at
  // index 1.
  ASSERT_EQ(f.host.boxes.size(), 2u);
  EXPECT_EQ(f.host.boxes[1].prompt, "Text has been changed. Save file \"" + a + "\"?");
  EXPECT_TRUE(test_support::Exists(e));
  f.host.answers = {Answer::Yes};
  DeleteCurrentFile(f.c);
  EXPECT_EQ(ReadFile(a), "edited a");
  EXPECT_FALSE(test_support::Exists(e));
  // With empty.txt gone from the middle, c.txt moves up to its position and is loaded.
  EXPECT_EQ(f.host.ed.text, "ccccc");
}

TEST_F(Commands, DeletingAMissingFileChangesNothing) {
  Open({"a.txt", "b.txt"});
  // Removing the file directly, past the editor, makes its own delete fail. The entry must then
  // stay in the list and the text in the editor, with the system's message as the status.
  std::filesystem::remove(a);
  DeleteCurrentFile(f.c);
  EXPECT_EQ(f.host.status, "No such file or directory");
  EXPECT_EQ(List(0), (std::vector{a, b}));
  EXPECT_EQ(f.host.ed.text, "aaa");
}

}  // namespace
}  // namespace nudax
