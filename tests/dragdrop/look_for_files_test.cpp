// LookForFiles: one queued drop per call, acted on by the drop mode, and released on every path.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <stdexcept>

#include "dragdrop/DropCommands.h"
#include "dragdrop/DropModeTable.h"
#include "files/FileCommands.h"
#include "filetools/FileToolCommands.h"
#include "links/LinkCommands.h"
#include "links/LinkMarkup.h"
#include "support/FakeHost.h"
#include "support/FileSupport.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Exists;
using test_support::ReadFile;
using test_support::TempDir;

// Dropped files live in dir, while work is the current directory, so what a command leaves in the
// current directory can be told from the files it was given.
class Drop : public ::testing::Test {
 protected:
  test_support::Fixture f;
  TempDir dir, work;
  // Declared after work because it needs its path. Members are destroyed in reverse order, so it
  // also ends before work does.
  test_support::ScopedCwd cwd{work.path()};
  Drops drops;
  Context& c() { return f.c; }
  test_support::FakeEditor& ed() { return f.host.ed; }
  // Takes the route a user's drop takes: choose the mode, queue one drop, then let LookForFiles
  // handle it.
  void DropInMode(DropMode mode, std::vector<std::string> paths) {
    ChooseDropMode(c(), drops, mode);
    drops.queue.push_back(std::move(paths));
    LookForFiles(c(), drops, DropModeTable());
  }
  void SetText(std::string text, Pos caret) {
    ed().text = std::move(text);
    ed().selStart = caret;
  }
};

TEST_F(Drop, TakesOneDropPerCall) {
  const std::string a = dir.Write("a.txt", "A"), b = dir.Write("b.txt", "B");
  ChooseDropMode(c(), drops, DropMode::InsertFiles);
  drops.queue.push_back({a});
  drops.queue.push_back({b});
  LookForFiles(c(), drops, DropModeTable());
  EXPECT_EQ(ed().text, "A");
  ASSERT_EQ(drops.queue.size(), 1u);
  LookForFiles(c(), drops, DropModeTable());
  // The first insertion left the caret at 0, so B goes in before A.
  EXPECT_EQ(ed().text, "BA");
  EXPECT_TRUE(drops.queue.empty());
  LookForFiles(c(), drops, DropModeTable());  // nothing queued: nothing happens
  EXPECT_EQ(ed().text, "BA");
}

TEST_F(Drop, OpenFilesMakesTheDropTheCurrentLevelsList) {
  const std::string a = dir.Write("a.txt", "first"), b = dir.Write("b.txt", "second"), d = dir.Write("d.txt", "third");
  // Fills index 3 of level 2 beforehand. The drop of three files overwrites indexes 0 to 2 and
  // leaves this one.
  c().st.nav.SetList(2, {"", "", "", "leftover"});
  c().st.nav.SetLevel(2);
  f.host.levelLabel = "2";
  DropInMode(DropMode::OpenFiles, {a, b, d});
  EXPECT_EQ(ed().text, "first");
  EXPECT_FALSE(c().st.textChanged);
  EXPECT_EQ(c().st.nav.Level(), 2);
  EXPECT_EQ(f.host.levelLabel, "2");
  EXPECT_EQ(c().st.nav.PathAt(2, 0), a);
  EXPECT_EQ(c().st.nav.PathAt(2, 2), d);
  EXPECT_EQ(c().st.nav.PathAt(2, 3), "leftover");
  EXPECT_EQ(c().st.nav.CurrentAt(2), 0);
  // The list now ends at index 2, so the leftover path at index 3 is still stored but lies outside
  // it, and the title counts 3 files.
  EXPECT_EQ(c().st.nav.LastAt(2), 2);
  EXPECT_GE(c().st.nav.Lists().Size(), 3);
  EXPECT_EQ(f.host.title, "Nudax editor - " + a + " - file #1 of 3");
  EXPECT_EQ(f.host.status, "Opened \"" + a + "\" (5 bytes)");
}

TEST_F(Drop, OpenFilesOffersToSaveAChangedTextFirst) {
  const std::string a = dir.Write("a.txt", "new");
  c().st.nav.SetList(0, {dir / "shown.txt"});
  c().st.shownPath = dir / "shown.txt";
  SetText("changed", 0);
  c().st.textChanged = true;
  // Cancel must keep the text, its changed mark and the old list, yet the drop itself is used up.
  f.host.answers = {Answer::Cancel};
  DropInMode(DropMode::OpenFiles, {a});
  ASSERT_EQ(f.host.boxes.size(), 1u);
  EXPECT_EQ(f.host.boxes[0].prompt, "Text has been changed. Save file \"" + (dir / "shown.txt") + "\"?");
  EXPECT_EQ(ed().text, "changed");
  EXPECT_TRUE(c().st.textChanged);
  EXPECT_EQ(c().st.nav.PathAt(0, 0), dir / "shown.txt");
  EXPECT_TRUE(drops.queue.empty());

  f.host.answers = {Answer::No};
  // The cancelled drop is gone from the queue, so the same file is queued again. No then discards
  // the changed text and opens it.
  drops.queue.push_back({a});
  LookForFiles(c(), drops, DropModeTable());
  EXPECT_EQ(ed().text, "new");
  EXPECT_EQ(c().st.nav.PathAt(0, 0), a);
}

TEST_F(Drop, OpenFilesOfAnEmptyFileStillReplacesTheList) {
  const std::string empty = dir.Write("empty.txt", ""), b = dir.Write("b.txt", "B");
  SetText("kept", 0);
  f.host.title = "before";
  DropInMode(DropMode::OpenFiles, {empty, b});
  EXPECT_EQ(f.host.status, "Zero length file");
  EXPECT_EQ(ed().text, "kept");
  EXPECT_EQ(f.host.title, "before");
  // The list is replaced even though its first file could not be shown: b.txt is at index 1 while
  // the old text and title stay.
  EXPECT_EQ(c().st.nav.PathAt(0, 1), b);
  EXPECT_EQ(c().st.nav.LastAt(0), 1);
}

// The missing file stands between two real ones: a.txt before it is deleted, d.txt after it must
// survive.
TEST_F(Drop, DeleteFilesStopsAtTheFirstFailure) {
  const std::string a = dir.Write("a.txt", "a"), d = dir.Write("d.txt", "d");
  SetText("untouched", 0);
  c().st.textChanged = true;  // no save prompt in this mode
  DropInMode(DropMode::DeleteFiles, {a, dir / "missing.txt", d});
  EXPECT_FALSE(Exists(a));
  EXPECT_TRUE(Exists(d));
  // One report for the deletion, then the failure as a bare message without an error number.
  EXPECT_EQ(f.host.statusHistory,
            (std::vector<std::string>{"Deleted file \"" + a + "\"", "No such file or directory"}));
  EXPECT_EQ(ed().text, "untouched");
  EXPECT_TRUE(f.host.boxes.empty());
}

TEST_F(Drop, InsertFilesPutsThemAtTheCaretAndReturnsIt) {
  const std::string a = dir.Write("a.txt", "AA"), b = dir.Write("b.txt", "BBB");
  SetText("0123rest", 4);
  DropInMode(DropMode::InsertFiles, {a, b});
  EXPECT_EQ(ed().text, "0123AABBBrest");
  // The files go in one after the other, AA and then BBB, but the caret returns to 4 where the
  // drop began, not to 9 behind them.
  EXPECT_EQ(ed().selStart, 4);
  EXPECT_EQ(f.host.status, "Inserted \"" + b + "\" (3 bytes)");
}

// A dropped pipe is refused at once in every mode that reads it; the drop after it is handled.
TEST_F(Drop, APipeIsRefusedWithoutWaiting) {
  const std::string fifo = dir / "fifo";
  // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
  // rather than fail it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const DropMode mode : {DropMode::OpenFiles, DropMode::InsertFiles}) {
    SetText("kept", 0);
    DropInMode(mode, {fifo});
    EXPECT_EQ(f.host.status, "Not a regular file");
    EXPECT_EQ(ed().text, "kept");
  }
  DropInMode(DropMode::UnixToDos, {fifo});
  // A conversion reports the same refusal with its error number, where opening and inserting show
  // the bare message.
  EXPECT_EQ(f.host.status, "Error(18): \"Not a regular file\"");
}

TEST_F(Drop, InsertLinksPutsTheMarkupAtTheCaret) {
  // A dropped name keeps its trailing dot, unless only the name without it is a file.
  dir.Write("Notes.", "n");
  // Written without a dot but dropped as "Plain.", so its link must lose the dot, while "Notes."
  // exists with its dot and keeps it.
  dir.Write("Plain", "p");
  const std::vector<std::string> paths{"/Docs/A.htm", dir / "Notes.", dir / "Plain."};
  SetText("<>", 1);
  f.host.status = "before";
  DropInMode(DropMode::InsertLinks, paths);
  const std::string markup = LinkMarkup("/Docs/A.htm") + LinkMarkup(dir / "Notes.") + LinkMarkup(dir / "Plain");
  EXPECT_EQ(ed().text, "<" + markup + ">");
  // Unlike inserted files, inserted links leave the caret behind the new markup.
  EXPECT_EQ(ed().selStart, 1 + static_cast<Pos>(markup.size()));
  // Inserting links reports nothing when it succeeds, so the earlier status stays.
  EXPECT_EQ(f.host.status, "before");
}

TEST_F(Drop, ConversionModesConvertEachFile) {
  const std::string a = dir.Write("a.txt", "a\nb\n"), b = dir.Write("b.txt", "c\n");
  DropInMode(DropMode::UnixToDos, {a, b});
  EXPECT_EQ(ReadFile(a), "a\r\nb\r\n");
  EXPECT_EQ(ReadFile(b), "c\r\n");
  EXPECT_EQ(f.host.status, "Converted \"" + b + "\"");
  // Converting back must restore the exact bytes: the 4 bytes of a.txt became 6 with two carriage
  // returns, and are 4 again.
  DropInMode(DropMode::DosToUnix, {a, b});
  EXPECT_EQ(ReadFile(a), "a\nb\n");
  EXPECT_EQ(ReadFile(b), "c\n");
  // Conversion keeps its temporary file in the current directory, and none may remain after four
  // conversions.
  EXPECT_EQ(test_support::Listing(work.path()), "");
}

TEST_F(Drop, TempFilePresentStopsTheDropWithOneBoxAndTheNextDropWorks) {
  const std::string a = dir.Write("a.txt", "a\n"), b = dir.Write("b.txt", "b\n");
  // An existing file of this name blocks conversion, even an empty one. It lies in work because
  // the name is looked up in the current directory.
  work.Write("nudax.tmp", "");
  f.host.answers = {Answer::Ok};
  DropInMode(DropMode::UnixToDos, {a, b});
  // One box for two files: the drop ends at the first refusal instead of asking again for b.txt.
  EXPECT_EQ(f.host.boxes.size(), 1u);
  EXPECT_EQ(ReadFile(a), "a\n");
  EXPECT_EQ(ReadFile(b), "b\n");
  EXPECT_TRUE(drops.queue.empty());

  std::filesystem::remove(work / "nudax.tmp");
  drops.queue.push_back({a});
  LookForFiles(c(), drops, DropModeTable());
  EXPECT_EQ(ReadFile(a), "a\r\n");
  // Still the one box from before, so the second drop ran without asking.
  EXPECT_EQ(f.host.boxes.size(), 1u);
}

// An editor that fails at the first thing a command asks of it.
class BrokenEditor : public test_support::FakeEditor {
 public:
  // Declared as not returning, so the overrides that must give a value can call it and need no
  // return statement.
  [[noreturn]] static void Fail() { throw std::runtime_error("Editor gone"); }
  std::unique_ptr<TextLoad> NewLoad(Pos) override { Fail(); }
  Pos Length() const override { Fail(); }
  Pos SelStart() const override { Fail(); }
  void Insert(Pos, std::string_view) override { Fail(); }
};

class BrokenEditorHost : public test_support::FakeHost {
 public:
  BrokenEditor broken;
  // Hands out the failing editor, so any command that touches the text throws inside its own error
  // handling.
  Editor& editor() override { return broken; }
};

// A drop that fails is reported as its menu command reports the same failure, with that
// command's number, never another's.
TEST(DropFailure, EachModeReportsAsItsMenuCommand) {
  TempDir dir, work;
  test_support::ScopedCwd cwd{work.path()};
  const std::string file = dir.Write("a.txt", "a\n");
  const std::string missing = dir / "missing.txt";
  // Each case makes one failure happen twice, by a drop and by the menu command, and expects one
  // report for both. Modes that work on the text get the failing editor, the others a missing
  // file.
  struct Case {
    DropMode mode;
    std::function<void(Context&)> command;
    bool brokenEditor;  // else the file is missing
    std::string report;
  } cases[] = {
      {DropMode::OpenFiles, OpenFiles, true, "Error(42): \"Editor gone\""},
      {DropMode::DeleteFiles, DeleteFiles, false, "No such file or directory"},
      {DropMode::InsertFiles, InsertFiles, true, "Error(38): \"Editor gone\""},
      {DropMode::InsertLinks, InsertLinks, true, "Error(39): \"Editor gone\""},
      {DropMode::UnixToDos, [](Context& c) { ConvertFiles(c, Direction::UnixToDos); }, false,
       "Error(18): \"No such file or directory\""},
      {DropMode::DosToUnix, [](Context& c) { ConvertFiles(c, Direction::DosToUnix); }, false,
       "Error(18): \"No such file or directory\""},
  };
  for (const Case& k : cases) {
    const std::string path = k.brokenEditor ? file : missing;
    for (bool dropped : {true, false}) {
      SCOPED_TRACE(std::string(dropped ? "dropped in mode " : "menu command of mode ") +
                   std::to_string(static_cast<int>(k.mode)));
      // Both hosts are made and the reference picks one without copying it. They are declared
      // before the context, so they outlive it.
      BrokenEditorHost broken;
      test_support::FakeHost plain;
      test_support::FakeHost& host = k.brokenEditor ? broken : plain;
      Context c(host);
      Drops drops;
      if (dropped) {
        ChooseDropMode(c, drops, k.mode);
        drops.queue.push_back({path});
        LookForFiles(c, drops, DropModeTable());
      } else {
        // The menu command gets its file from a prepared dialog answer, naming the same file that
        // the drop carries.
        host.choices.push_back(test_support::Chosen(dir.path(), {k.brokenEditor ? "a.txt" : "missing.txt"}));
        k.command(c);
      }
      EXPECT_EQ(host.status, k.report);
    }
  }
  // The cases that delete or convert were given the missing path, and the rest failed in the
  // editor, so the real file must be as written.
  EXPECT_EQ(ReadFile(file), "a\n");
}

}  // namespace
}  // namespace nudax
