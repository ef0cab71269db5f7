// After a move onto an entry that cannot be shown (too large for the memory, empty, unreadable) the
// editor keeps the text of another file: Save, the save question and Save As go by the file that
// text came from, never by the entry the title names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "dragdrop/DropCommands.h"
#include "files/FileCommands.h"
#include "files/MoveCommands.h"
#include "files/ShowFile.h"
#include "files/TextLimits.h"
#include "links/LinkCommands.h"
#include "model/Report.h"
#include "support/FakeHost.h"
#include "support/FileSupport.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Chosen;
using test_support::Fixture;
using test_support::ReadFile;
using test_support::TempDir;

// The first bytes of a file and its size, read without reading a huge file whole.
struct Look {
  std::string head;
  off_t size = -1;
  bool operator==(const Look&) const = default;
  friend void PrintTo(const Look& l, std::ostream* os) { *os << l.size << " bytes from \"" << l.head << "\""; }
};
Look LookAt(const std::string& path) {
  Look l;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return l;
  l.size = st.st_size;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return l;
  char buf[16];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  ::close(fd);
  if (n > 0) l.head.assign(buf, static_cast<std::size_t>(n));
  return l;
}

enum class Kind { TooLarge, Empty, Unreadable };

struct KindCase {
  const char* what;
  Kind kind;
};
const KindCase kKinds[] = {{"too large", Kind::TooLarge}, {"empty", Kind::Empty}, {"unreadable", Kind::Unreadable}};

// How the position comes onto the entry: Next, Previous, or Up to the level it is current at.
enum class Move { Next, Previous, Up };
struct MoveCase {
  const char* what;
  Move move;
};
const MoveCase kMoves[] = {{"next", Move::Next}, {"previous", Move::Previous}, {"up", Move::Up}};

// A folder and a window state for one case: "shown" is in the editor, and the current entry is a
// file that could not be shown.
struct Scene {
  TempDir dir;
  Fixture f;
  std::string shown, bad;
  Look badBefore;
  std::string titleBefore;

  EditorState& st() { return f.c.st; }

  // A header on a sparse file larger than any memory, an empty file, or one nobody may read.
  std::string MakeBad(Kind kind, const std::string& folder) {
    switch (kind) {
      case Kind::TooLarge: {
        const std::string path = dir.Write(folder + "huge.dat", "HEADER");
        const off_t huge = off_t{::sysconf(_SC_PHYS_PAGES)} * ::sysconf(_SC_PAGESIZE) * 4 + (off_t{1} << 36);
        EXPECT_GT(huge, LargestTextToHold());
        EXPECT_EQ(::truncate(path.c_str(), huge), 0);
        return path;
      }
      case Kind::Empty:
        return dir.Write(folder + "empty.txt", "");
      case Kind::Unreadable: {
        const std::string path = dir.Write(folder + "secret.txt", "secret");
        ::chmod(path.c_str(), 0);
        return path;
      }
    }
    return {};
  }

  // Shows a file, then moves onto the bad entry (in folder, "" or "sub/"), which cannot be shown.
  void MoveOntoBad(Kind kind, Move move, const std::string& folder = "") {
    shown = dir.Write("shown.txt", "shown text");
    if (!folder.empty()) std::filesystem::create_directory(dir / folder);
    bad = MakeBad(kind, folder);
    badBefore = LookAt(bad);
    switch (move) {
      case Move::Next:
        OpenPathList(f.c, {shown, bad});
        break;
      case Move::Previous:
        st().nav.SetList(0, {bad, shown});
        st().nav.MoveTo(1);
        ASSERT_TRUE(ShowFile(f.c, shown));
        break;
      case Move::Up:
        // Level 0's current entry is the bad one, as when its file went bad after a link was followed from it.
        st().nav.SetList(0, {bad});
        st().nav.SetList(1, {shown});
        SetLevel(f.c, 1);
        ASSERT_TRUE(ShowFile(f.c, shown));
        break;
    }
    ASSERT_EQ(f.host.ed.text, "shown text");
    if (move != Move::Up) f.host.answers.push_back(Answer::Ok);  // "Cannot display this file"
    {
      // Root reads every file, so the unreadable one is read as nobody.
      test_support::OpenToAll(dir.path());
      if (!folder.empty()) test_support::OpenToAll(dir / folder);
      test_support::AsUnprivileged nobody;
      ASSERT_TRUE(nobody.ok());
      switch (move) {
        case Move::Next:
          NextFile(f.c);
          break;
        case Move::Previous:
          PreviousFile(f.c);
          break;
        case Move::Up:
          UpOneLevel(f.c);
          break;
      }
    }
    ASSERT_EQ(st().CurrentPath(), bad);
    ASSERT_EQ(f.host.ed.text, "shown text");  // the editor kept the text it had
    ASSERT_FALSE(st().textChanged);
    ASSERT_TRUE(f.host.answers.empty());
    f.host.boxes.clear();
    titleBefore = f.host.title;
  }
};

// Runs body on a new scene for each move onto each kind of entry that cannot be shown.
void ForEachMoveAndKind(const std::function<void(Scene&)>& body) {
  for (const MoveCase& m : kMoves) {
    for (const KindCase& k : kKinds) {
      SCOPED_TRACE(std::string(m.what) + " onto " + k.what);
      Scene scene;
      scene.MoveOntoBad(k.kind, m.move);
      if (!::testing::Test::HasFatalFailure()) body(scene);
    }
  }
}

// A plain Save writes the text back to the file it came from; the entry's file stays as it was.
TEST(UnshownEntry, SaveWritesTheFileTheTextCameFrom) {
  ForEachMoveAndKind([](Scene& s) {
    SaveFile(s.f.c);
    EXPECT_EQ(ReadFile(s.shown), "shown text");
    EXPECT_EQ(LookAt(s.bad), s.badBefore);
    s.f.host.ed.SetText("edited");
    SaveFile(s.f.c);
    EXPECT_EQ(ReadFile(s.shown), "edited");
    EXPECT_EQ(LookAt(s.bad), s.badBefore);
    EXPECT_EQ(s.f.host.status, "Saved \"" + s.shown + "\"");
    EXPECT_EQ(s.f.host.title, s.titleBefore);  // still the entry's place in the list
    EXPECT_FALSE(s.st().textChanged);
    EXPECT_TRUE(s.f.host.boxes.empty());
  });
}

// The question before a command that discards the text names the file the text came from, and Yes
// writes that file.
TEST(UnshownEntry, TheSaveQuestionNamesTheFileTheTextCameFrom) {
  ForEachMoveAndKind([](Scene& s) {
    s.f.host.ed.SetText("edited");
    s.f.host.answers = {Answer::Yes};
    NewFile(s.f.c);
    ASSERT_EQ(s.f.host.boxes.size(), 1u);
    EXPECT_EQ(s.f.host.boxes[0].prompt, "Text has been changed. Save file \"" + s.shown + "\"?");
    EXPECT_EQ(ReadFile(s.shown), "edited");
    EXPECT_EQ(LookAt(s.bad), s.badBefore);
    EXPECT_EQ(s.f.host.ed.text, "");
  });
}

// The check for another program's change is made against the file that is written.
TEST(UnshownEntry, AnotherProgramsChangeToTheFileIsAskedAbout) {
  Scene s;
  s.MoveOntoBad(Kind::Empty, Move::Next);
  s.f.host.ed.SetText("edited");
  std::ofstream(s.shown, std::ios::app) << " and more";
  s.f.host.answers = {Answer::No};
  SaveFile(s.f.c);
  ASSERT_EQ(s.f.host.boxes.size(), 1u);
  EXPECT_EQ(s.f.host.boxes[0].prompt, "\"" + s.shown + "\" has been changed by another program. Save anyway?");
  // The save question before a move asks the same.
  s.f.host.answers = {Answer::Yes, Answer::No};
  NextFile(s.f.c);  // at the last entry: refused before any question
  PreviousFile(s.f.c);
  ASSERT_EQ(s.f.host.boxes.size(), 3u);
  EXPECT_EQ(s.f.host.boxes[2].prompt, s.f.host.boxes[0].prompt);
  EXPECT_EQ(ReadFile(s.shown), "shown text and more");
  EXPECT_EQ(LookAt(s.bad), s.badBefore);
  EXPECT_EQ(s.f.host.ed.text, "edited");
}

// Save As offers the file the text came from; the entry that could not be shown keeps its place and
// name in the list, and a later Save writes the chosen file.
TEST(UnshownEntry, SaveAsStartsFromTheFileTheTextCameFrom) {
  Scene s;
  s.MoveOntoBad(Kind::Empty, Move::Next);
  s.f.host.choices.push_back(Chosen(s.dir.path(), {"copy.txt"}));
  SaveFileAs(s.f.c);
  EXPECT_EQ(s.f.host.dialogs.back().initialName, s.shown);
  const std::string copy = s.dir / "copy.txt";
  EXPECT_EQ(ReadFile(copy), "shown text");
  EXPECT_EQ(s.st().nav.PathAt(0, 0), s.shown);
  EXPECT_EQ(s.st().nav.PathAt(0, 1), s.bad);
  EXPECT_EQ(s.f.host.status, "Saved \"" + copy + "\"");
  s.f.host.ed.SetText("edited");
  SaveFile(s.f.c);
  EXPECT_EQ(ReadFile(copy), "edited");
  EXPECT_EQ(ReadFile(s.shown), "shown text");
  EXPECT_EQ(LookAt(s.bad), s.badBefore);
}

// A text without a file, kept when a dropped list's first file cannot be shown, is saved only under
// a name the user chooses.
TEST(UnshownEntry, ATextWithoutAFileAsksForAName) {
  Scene s;
  const std::string empty = s.dir.Write("empty.txt", "");
  s.f.host.ed.SetText("typed");
  s.f.host.answers = {Answer::No};
  OpenDropped(s.f.c, {empty});
  ASSERT_EQ(s.st().CurrentPath(), empty);
  ASSERT_EQ(s.f.host.ed.text, "typed");
  s.f.host.choices.push_back(test_support::Cancelled());
  SaveFile(s.f.c);
  ASSERT_EQ(s.f.host.dialogs.size(), 1u);
  EXPECT_EQ(s.f.host.dialogs[0].title, "Save File As");
  EXPECT_EQ(s.f.host.dialogs[0].initialName, "");
  EXPECT_EQ(ReadFile(empty), "");
  EXPECT_TRUE(s.st().textChanged);
}

// Reload reads the entry again, and so offers another file's changed text for saving first.
TEST(UnshownEntry, ReloadOffersAnotherFilesChangesForSaving) {
  Scene s;
  s.MoveOntoBad(Kind::Empty, Move::Next);
  s.f.host.ed.SetText("edited");
  s.f.host.answers = {Answer::Cancel};
  ReloadFile(s.f.c);
  ASSERT_EQ(s.f.host.boxes.size(), 1u);
  EXPECT_EQ(s.f.host.boxes[0].prompt, "Text has been changed. Save file \"" + s.shown + "\"?");
  EXPECT_EQ(s.f.host.ed.text, "edited");
  EXPECT_TRUE(s.st().textChanged);
}

// The links of the kept text lead from its own folder, not from the entry's.
TEST(UnshownEntry, TheKeptTextsLinksLeadFromItsOwnFolder) {
  Scene s;
  s.dir.Write("beside.txt", "beside");
  s.MoveOntoBad(Kind::Empty, Move::Next, "sub/");
  s.f.host.ed.SetText("<a href=\"beside.txt\">beside</a>");
  DeleteDeadLinks(s.f.c);
  EXPECT_TRUE(s.f.host.boxes.empty());  // the link is not dead
  s.f.host.ed.SetSelStart(3);
  s.f.host.answers = {Answer::No};  // the save question before the link is followed
  FollowLink(s.f.c);
  EXPECT_EQ(s.f.host.ed.text, "beside");
  EXPECT_EQ(s.st().nav.Level(), 1);
}

}  // namespace
}  // namespace nudax
