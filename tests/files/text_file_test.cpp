/*
 * Exercises reading, opening, inserting, saving and deleting files by running the editor's
 * commands on real files in a temporary folder. A Fixture supplies the context passed to a command
 * (f.c) and the fake host (f.host), whose text, selection, status and busy depth are checked
 * afterwards. Most failures come from real system conditions such as permissions, size limits,
 * pipes and folders, while failing syncs are injected through SyncWatch. Failed saves report a
 * numbered "Error(5)" or "Error(6)", but reads and deletes report the bare description. The trash
 * tests point XDG_DATA_HOME at their own folder before they delete anything.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "files/FileCommands.h"
#include "files/FileSteps.h"
#include "files/TextFile.h"
#include "platform/ErrorText.h"
#include "files/TextLimits.h"
#include "support/FakeHost.h"
#include "support/FileSupport.h"
#include "support/PlatformNames.h"
#include "support/SyncWatch.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Fixture;
using test_support::ReadFile;
using test_support::TempDir;

// Holds each byte value from 0 to 255 once, then six bytes of mixed line ends, 262 in all. Code
// that stops at a zero byte or translates CR and LF cannot reproduce it.
std::string AllBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s + "\r\n\n\r\r\n";
}

// Counts the entries directly inside dir, hidden files and subfolders included. A temporary file
// left beside a saved one therefore gives 2 instead of 1.
size_t FilesIn(const std::string& dir) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(ReadTextFile, GivesEveryByteAndTheSize) {
  TempDir dir;
  Fixture f;
  const std::string bytes = AllBytes();
  ReadResult r = ReadTextFile(dir.Write("a.bin", bytes));
  EXPECT_TRUE(r.status.ok());
  EXPECT_EQ(r.text, bytes);
  EXPECT_EQ(r.length, static_cast<Pos>(bytes.size()));
}

// The read shows nothing itself; its failure's description is what the command reports.
TEST(ReadTextFile, ReportsFailuresWithTheBareDescription) {
  TempDir dir;
  dir.Write("empty.txt", "");
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::string path, message;
  } cases[] = {
      {dir / "empty.txt", "Zero length file"},
      {dir / "missing.txt", "No such file or directory"},
      {dir / "folder", "Is a directory"},
      {"", "No such file or directory"},
  };
  // Each path goes through the plain read and then through the insert command, which must pass the
  // same words on to the status. The Fixture is new for each case, so a status left by an earlier
  // case cannot satisfy a later one.
  for (const auto& k : cases) {
    ReadResult r = ReadTextFile(k.path);
    EXPECT_FALSE(r.status.ok()) << k.path;
    EXPECT_EQ(r.text, "") << k.path;
    EXPECT_EQ(r.status.Description(), k.message) << k.path;
    Fixture f;
    f.host.ed.SetText("kept");
    Pos length = 0;
    EXPECT_FALSE(InsertFileAtCursor(f.c, k.path, length));
    EXPECT_EQ(f.host.status, k.message) << k.path;
    EXPECT_EQ(f.host.ed.text, "kept");
  }
}

TEST(ReadTextFile, RefusesATextLargerThanTheMemoryHolds) {
  TempDir dir;
  const std::string path = dir.Write("huge.txt", "x");
  // Larger than the machine's memory and swap can ever be free, whatever other programs free
  // meanwhile, and larger than a 32-bit control could address.
  const Pos huge = Pos{::sysconf(_SC_PHYS_PAGES)} * ::sysconf(_SC_PAGESIZE) * 4 + (Pos{1} << 36);
  // With 16 GiB of physical memory the size is 4 * 16 + 64 = 128 GiB. If it did not exceed the
  // limit, the read below might really try to load the file, so the test stops here.
  ASSERT_GT(huge, LargestTextToHold());
  ASSERT_EQ(::truncate(path.c_str(), huge), 0);  // sparse: costs no disk
  const ReadResult r = ReadTextFile(path);
  EXPECT_EQ(r.text, "");
  EXPECT_NE(r.status.Description().find("File too large for the memory available"), std::string::npos)
      << r.status.Description();
  // Both commands that bring a file into the editor must refuse before they touch the text already
  // there.
  for (bool open : {false, true}) {
    Fixture f;
    f.host.ed.SetText("kept");
    Pos length = 0;
    if (open)
      EXPECT_FALSE(OpenInEditor(f.c, path, length));
    else
      EXPECT_FALSE(InsertFileAtCursor(f.c, path, length));
    EXPECT_EQ(f.host.ed.text, "kept");
    EXPECT_NE(f.host.status.find("File too large for the memory available"), std::string::npos) << f.host.status;
  }
}

TEST(OpenInEditor, LoadsTheTextAndMarksItUnchanged) {
  TempDir dir;
  Fixture f;
  f.host.ed.SetText("old");
  // Set beforehand so that the false checked below shows that opening cleared the flag.
  f.c.st.textChanged = true;
  Pos length = 0;
  ASSERT_TRUE(OpenInEditor(f.c, dir.Write("a.txt", "new text"), length));
  EXPECT_EQ(f.host.ed.text, "new text");
  EXPECT_EQ(length, 8);
  EXPECT_FALSE(f.c.st.textChanged);
  // A depth back at 0 with a maximum of 1 shows that the busy state was entered, never nested, and
  // released.
  EXPECT_EQ(f.host.busyDepth, 0);
  EXPECT_EQ(f.host.maxBusyDepth, 1);
}

TEST(OpenInEditor, AFailedReadLeavesEditorCaretAndFlag) {
  TempDir dir;
  Fixture f;
  f.host.ed.SetText("keep me");
  f.host.ed.SetSelStart(3);
  f.c.st.textChanged = true;
  // An arbitrary marker: a failed open must not write to the caller's length, not even a zero.
  Pos length = 42;
  EXPECT_FALSE(OpenInEditor(f.c, dir.Write("empty.txt", ""), length));
  EXPECT_EQ(f.host.ed.text, "keep me");
  EXPECT_EQ(f.host.ed.selStart, 3);
  EXPECT_TRUE(f.c.st.textChanged);
  EXPECT_EQ(length, 42);
  EXPECT_EQ(f.host.status, "Zero length file");
  EXPECT_EQ(f.host.busyDepth, 0);
}

TEST(InsertFileAtCursor, InsertsAtTheSelectionStartAndKeepsTheSelectedText) {
  TempDir dir;
  const std::string file = dir.Write("in.txt", "XY");
  struct Case {
    Pos caret, selection;
    // In the last case "bc" is selected in "abcd". The file's "XY" goes in before the "b" and
    // gives "aXYbcd"; replacing the selection would have given "aXYd".
    std::string want;
  } cases[] = {{0, 0, "XYabcd"}, {4, 0, "abcdXY"}, {1, 2, "aXYbcd"}};
  for (const auto& k : cases) {
    Fixture f;
    f.host.ed.SetText("abcd");
    f.host.ed.SetSelStart(k.caret);
    f.host.ed.SetSelLength(k.selection);
    Pos length = 0;
    ASSERT_TRUE(InsertFileAtCursor(f.c, file, length));
    EXPECT_EQ(f.host.ed.text, k.want);
    EXPECT_EQ(f.host.ed.selStart, k.caret);  // the caret stands at the start of the inserted text
    EXPECT_EQ(f.host.ed.selLength, 0);
    EXPECT_EQ(length, 2);
  }
}

TEST(InsertFileAtCursor, AnEmptyFileInsertsNothing) {
  TempDir dir;
  Fixture f;
  f.host.ed.SetText("abc");
  Pos length = 0;
  // An empty file counts as a failed read, so the command returns false with a message instead of
  // succeeding with a length of 0.
  EXPECT_FALSE(InsertFileAtCursor(f.c, dir.Write("e.txt", ""), length));
  EXPECT_EQ(f.host.ed.text, "abc");
  EXPECT_EQ(f.host.status, "Zero length file");
}

// A pipe (also behind a link) or a device is refused at once with a clear message, as a folder is;
// a pipe with no writer would otherwise hold the editor for ever.
TEST(ReadTextFile, RefusesWhatIsNoOrdinaryFileWithoutWaiting) {
  TempDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(fifo, dir / "link");
  // The device /dev/zero never reaches an end of file, so a read that goes on until the end would
  // not finish.
  for (const std::string& path : {fifo, dir / "link", std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    Fixture f;
    f.host.ed.text = "kept";
    const ReadResult r = ReadTextFile(path);
    EXPECT_TRUE(r.text.empty());
    EXPECT_EQ(r.status.Description(), "Not a regular file");
    Pos length = 0;
    EXPECT_FALSE(OpenInEditor(f.c, path, length));
    EXPECT_EQ(f.host.status, "Not a regular file");
    EXPECT_FALSE(InsertFileAtCursor(f.c, path, length));
    EXPECT_EQ(f.host.status, "Not a regular file");
    EXPECT_EQ(f.host.ed.text, "kept");
    EXPECT_EQ(f.host.busyDepth, 0);
  }
}

TEST(WriteTextFile, WritesTheTextExactlyWithNothingAdded) {
  TempDir dir;
  Fixture f;
  f.host.ed.SetText(AllBytes());
  const std::string path = dir / "out.bin";
  ASSERT_TRUE(SaveText(f.c, path));
  EXPECT_EQ(ReadFile(path), AllBytes());
  EXPECT_EQ(FilesIn(dir.path()), 1u);  // no temporary file left behind
  // Saving an empty text is allowed and cuts the existing file to 0 bytes, although reading such a
  // file back is refused as "Zero length file".
  f.host.ed.SetText("");
  ASSERT_TRUE(SaveText(f.c, path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(WriteTextFile, KeepsPermissionsAndWritesThroughASymbolicLink) {
  TempDir dir;
  Fixture f;
  const std::string target = dir.Write("real.txt", "old");
  ::chmod(target.c_str(), 0640);
  const std::string link = dir / "link.txt";
  // The link's target is relative and so resolves against the link's own folder. A save that
  // resolved it against the working directory would miss real.txt.
  std::filesystem::create_symlink("real.txt", link);
  f.host.ed.SetText("new");
  ASSERT_TRUE(SaveText(f.c, link));
  // Renaming a new file onto the link's own name would replace the link with an ordinary file and
  // leave real.txt old.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFile(target), "new");
  struct stat st;
  ::stat(target.c_str(), &st);
  // The mask keeps the permission, set-id and sticky bits and drops the file type, which st_mode
  // also holds.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(WriteTextFile, ReportsAFileThatCannotBeOpened) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::string path, message;
  } cases[] = {
      {"", "Error(5): \"No such file or directory\""},
      {dir / "no/such/folder/a.txt", "Error(5): \"No such file or directory\""},
      {dir / "folder", "Error(5): \"Is a directory\""},
  };
  for (const auto& k : cases) {
    Fixture f;
    f.host.ed.SetText("text");
    EXPECT_FALSE(SaveText(f.c, k.path));
    EXPECT_EQ(f.host.status, k.message);
  }
}

TEST(WriteTextFile, AProtectedFileStaysAsItWas) {
  // Mode 0444 does not hold root back, so the refusal could not be observed.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempDir dir;
  const std::string path = dir.Write("ro.txt", "old");
  ::chmod(path.c_str(), 0444);
  Fixture f;
  f.host.ed.SetText("new");
  // The folder itself is writable, so the system would allow a rename over the file. The refusal
  // has to come from the file's own permissions.
  EXPECT_FALSE(SaveText(f.c, path));
  EXPECT_EQ(f.host.status, "Error(5): \"Permission denied\"");
  EXPECT_EQ(ReadFile(path), "old");
}

TEST(WriteTextFile, ASaveThatFailsHalfWayLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "the old contents");
  Fixture f;
  // 64 KiB is far above the 4096-byte limit set below, so the write starts and then fails part
  // way.
  f.host.ed.SetText(std::string(64 * 1024, 'n'));
  // By default SIGXFSZ ends the process when a write passes the size limit. While it is ignored,
  // the write fails with an error that the save can report.
  auto old = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Lowering just the soft limit lets the old value be restored without special rights.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit and the signal handler are restored, so that
  // the checks run under normal conditions.
  const bool ok = SaveText(f.c, path);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old);
  EXPECT_FALSE(ok);
  EXPECT_EQ(f.host.status, "Error(6): \"File too large\"");
  EXPECT_EQ(ReadFile(path), "the old contents");
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(WriteTextFile, TheNewTextIsOnDiskBeforeItTakesTheOldOnesPlace) {
  TempDir dir;
  const std::string existing = dir.Write("old.txt", "old");
  for (const std::string& path : {existing, dir / "new.txt"}) {
    SCOPED_TRACE(path);
    // Made anew for each path, so the count of one rename below belongs to this save alone.
    test_support::SyncWatch watch;
    Fixture f;
    // SaveFile takes no path, so the state an opened file would leave is set by hand: the list
    // entry at level 0 and the file the text belongs to.
    f.c.st.nav.SetList(0, {path});
    f.c.st.shownPath = path;
    f.host.ed.SetText("the new text");
    SaveFile(f.c);
    EXPECT_EQ(f.host.status, "Saved \"" + path + "\"");
    ASSERT_EQ(watch.renames.size(), 1u);
    // Without a sync before the rename, a crash could leave the final name on a file whose
    // contents never reached the disk.
    EXPECT_TRUE(watch.renames[0].synced);
    EXPECT_EQ(watch.renames[0].to, path);
    EXPECT_EQ(ReadFile(path), "the new text");
  }
}

TEST(WriteTextFile, AFailedSyncLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "old");
  test_support::SyncWatch watch;
  // Syncs are counted from 0, so the very first one fails.
  watch.failSyncsFrom = 0;
  Fixture f;
  f.c.st.nav.SetList(0, {path});
  f.c.st.shownPath = path;
  f.host.ed.SetText("new");
  f.c.st.textChanged = true;
  SaveFile(f.c);
  EXPECT_EQ(f.host.status, "Error(6): \"" + SystemErrorText(test_support::IoError()) + "\"");
  EXPECT_TRUE(watch.renames.empty());
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(FilesIn(dir.path()), 1u);
  // The text is still unsaved, so the flag must stay set for the save question to be asked later.
  EXPECT_TRUE(f.c.st.textChanged);
}

// A writable file in a folder we may not write is written in place.
TEST(WriteTextFile, AWritableFileInAFolderWeMayNotWriteIsSaved) {
  TempDir dir;
  const std::string folder = dir / "ro";
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/a.txt";
  { std::ofstream(path) << "the old, longer text"; }
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.c_str(), 0555);
  ::chmod(dir.path().c_str(), 0777);
  Fixture f;
  f.host.ed.SetText("new");
  bool ok = false;
  {
    // Rights are given up just for this block. They must be back before the folder's mode is
    // restored below.
    test_support::AsUnprivileged nobody;
    if (!nobody.ok()) GTEST_SKIP() << "cannot give up root for the permission checks";
    ok = SaveText(f.c, path);
  }
  ::chmod(folder.c_str(), 0755);
  EXPECT_TRUE(ok) << f.host.status;
  // The new text is shorter than the old, so writing in place must also cut the file. Otherwise it
  // would read "new old, longer text".
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(FilesIn(folder), 1u);
}

TEST(DeleteOneFile, DeletesOrReportsTheBareDescription) {
  TempDir dir;
  Fixture f;
  const std::string path = dir.Write("a.txt", "x");
  EXPECT_TRUE(DeleteOneFile(f.c, path));
  EXPECT_FALSE(test_support::Exists(path));
  EXPECT_EQ(f.host.status, "");
  // The same path again: the file is gone now, so the second delete fails with the system's
  // reason.
  EXPECT_FALSE(DeleteOneFile(f.c, path));
  EXPECT_EQ(f.host.status, "No such file or directory");
}

}  // namespace
}  // namespace nudax

namespace nudax {
namespace {

using test_support::Exists;
using test_support::ReadFile;
using test_support::TempDir;

// XDG_DATA_HOME points at a folder of the test while this lives.
class ScopedDataHome {
 public:
  // The old value is copied into a string before setenv runs, since changing the variable may
  // invalidate the pointer that getenv returned. The change affects the whole process until the
  // destructor runs.
  explicit ScopedDataHome(const std::string& path)
      : old_(std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "") {
    ::setenv("XDG_DATA_HOME", path.c_str(), 1);
  }
  ~ScopedDataHome() { ::setenv("XDG_DATA_HOME", old_.c_str(), 1); }

 private:
  std::string old_;
};

TEST(DeleteOneFile, MovesIntoTheTrashWithANoteOfWhereItWas) {
  TempDir home, docs;
  // Declared after the folders, so it is destroyed first and the variable stops naming home before
  // home goes.
  ScopedDataHome data(home.path());
  std::filesystem::create_directory(docs / "other");
  const std::string first = docs.Write("a.txt", "first"), second = docs.Write("other/a.txt", "second");
  // The byte \xe9 alone is not valid UTF-8, and the percent sign is itself the escape character of
  // the note's path. Both must survive in the file name and be encoded in the note.
  const std::string odd = docs.Write("my caf\xe9%.txt", "odd");
  test_support::Fixture f;
  // The order matters: the first a.txt takes the plain name in the trash, and the one from "other"
  // then has to become a.txt.2.
  for (const std::string& path : {first, second, odd}) {
    EXPECT_TRUE(DeleteOneFile(f.c, path)) << f.host.status;
    EXPECT_FALSE(Exists(path));
  }
  EXPECT_EQ(f.host.status, "");
  const std::string trash = home / "Trash";
  EXPECT_EQ(ReadFile(trash + "/files/a.txt"), "first");
  EXPECT_EQ(ReadFile(trash + "/files/a.txt.2"), "second");  // a name of its own beside the first
  EXPECT_EQ(ReadFile(trash + "/files/my caf\xe9%.txt"), "odd");
  const std::string note = ReadFile(trash + "/info/a.txt.2.trashinfo");
  // The comparison stops before the date, which differs on each run; the next check looks at just
  // the first digit of its year.
  EXPECT_EQ(note.substr(0, note.find("DeletionDate=")), "[Trash Info]\nPath=" + second + "\n");
  EXPECT_NE(note.find("\nDeletionDate=2"), std::string::npos);
  const std::string oddNote = ReadFile(trash + "/info/my caf\xe9%.txt.trashinfo");
  // In the note the space becomes %20, the byte \xe9 becomes %E9 and the percent sign becomes %25,
  // while the slashes stay as they are.
  EXPECT_NE(oddNote.find("Path=" + docs.path() + "/my%20caf%E9%25.txt\n"), std::string::npos) << oddNote;
}

TEST(DeleteOneFile, WithoutATrashDeletesAsBefore) {
  TempDir home, docs;
  const std::string blocker = home.Write("plain-file", "x");
  ScopedDataHome data(blocker + "/share");  // no trash can be made under a file
  test_support::Fixture f;
  const std::string path = docs.Write("a.txt", "x");
  EXPECT_TRUE(DeleteOneFile(f.c, path));
  EXPECT_FALSE(Exists(path));
  std::filesystem::create_directory(docs / "folder");
  // Deleting for good applies to files; a folder is refused and stays in place.
  EXPECT_FALSE(DeleteOneFile(f.c, docs / "folder"));
  EXPECT_EQ(f.host.status, "Is a directory");
  EXPECT_TRUE(Exists(docs / "folder"));
}

TEST(DeleteOneFile, AFileOnAnotherFileSystemGoesToThatFileSystemsTrash) {
  TempDir home, docs;
  ScopedDataHome data(home.path());
  // Mounted before the file is written, because a mount hides what the folder held. Declared after
  // docs, it is also destroyed before docs.
  test_support::TmpfsMount tmpfs(docs.path());
  if (!tmpfs.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string path = docs.Write("a.txt", "x");
  test_support::Fixture f;
  EXPECT_TRUE(DeleteOneFile(f.c, path));
  // This trash lies at the top of the mounted file system and carries the user's numeric id in its
  // name.
  const std::string trash = docs / (".Trash-" + std::to_string(::geteuid()));
  EXPECT_EQ(ReadFile(trash + "/files/a.txt"), "x");
  const std::string note = ReadFile(trash + "/info/a.txt.trashinfo");
  EXPECT_NE(note.find("\nPath=a.txt\n"), std::string::npos) << note;  // relative to the top of its file system
  // A rename cannot cross file systems, so the file must not turn up in the home trash.
  EXPECT_FALSE(Exists(home / "Trash/files/a.txt"));
}

}  // namespace
}  // namespace nudax
