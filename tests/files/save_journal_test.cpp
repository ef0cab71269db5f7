// The records of saves under way: their form, what a save in place keeps and records before its first
// byte goes into the file, what each fault leaves (nothing, and the file as it was until the write in
// place begins), and what the next start makes of what a kill left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "files/FileCommands.h"
#include "files/FileSteps.h"
#include "files/SaveJournal.h"
#include "files/UnfinishedSaves.h"
#include "platform/ErrorText.h"
#include "platform/FileSystem.h"
#include "platform/SystemCalls.h"
#include "support/FakeHost.h"
#include "support/FileSupport.h"
#include "support/PlatformNames.h"
#include "support/SmallDisk.h"
#include "support/StateHome.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Fixture;
using test_support::ReadFile;
using test_support::TempDir;

// An inode number is unique only within its device, so both must agree. Two hard links to one file
// compare as the same file.
bool SameFile(const FileInfo& a, const FileInfo& b) { return a.device == b.device && a.inode == b.inode; }

// The hooks on the system calls receive an open file and not its name, so the file is recognised
// by identity. If either query fails, for instance because nothing exists at path, the answer is
// false.
bool IsFile(platform::OpenFile file, const std::string& path) {
  FileInfo a, b;
  return platform::InfoOfOpenFile(file, a).ok() && Stat(path, b).ok() && SameFile(a, b);
}

// The system's text for one of its error numbers, as a failure reports it.
std::string TextOf(int error) { return SystemErrorText(error); }

// The records in the state folder, read.
std::vector<SaveRecord> Records(const std::string& state) {
  std::vector<SaveRecord> found;
  // Files with another extension and records that do not parse are skipped silently, so a test
  // that needs a record must check the count. The order is whatever the directory gives.
  for (const auto& e : std::filesystem::directory_iterator(state))
    if (e.path().extension() == ".record")
      if (auto r = ParseSaveRecord(ReadFile(e.path().string()))) found.push_back(*r);
  return found;
}

TEST(SaveRecord, ReadsBackWhatItWroteAndRefusesWhatIsNoWholeRecord) {
  // The newline inside the paths and the lone byte \xe9, which is not valid UTF-8, must come back
  // unchanged: a path is a string of bytes, and a line end does not end it.
  const SaveRecord inPlace{SaveRecord::Kind::InPlace, "/a/b\nc.txt", "/a/.b\nc.txt.nudax-save-Ab12Cd"};
  const SaveRecord replacement{SaveRecord::Kind::Replacement, "/x y/\xe9.txt", ""};
  for (const SaveRecord& r : {inPlace, replacement}) EXPECT_EQ(ParseSaveRecord(FormatSaveRecord(r)), r);
  const std::string whole = FormatSaveRecord(inPlace);
  const std::string refused[] = {
      "",
      whole.substr(0, whole.size() - 1),                                 // cut short
      whole.substr(0, whole.size() / 2),                                 // cut in the middle
      whole + "more",                                                    // something after it
      "nudax save record 2\nin place\n/a\0/b\0",                         // another form
      std::string("nudax save record 1\nin place\n/a\0\0", 32),          // in place without a copy
      std::string("nudax save record 1\nreplacement\n/a\0/b\0", 37),     // a replacement with one
      std::string("nudax save record 1\nreplacement\n\0\0", 34),         // no target
      std::string("nudax save record 1\nsomething else\n/a\0/b\0", 40),  // no kind of ours
  };
  // A refusal gives no value at all, so a caller cannot mistake a partly read record for a real
  // one.
  for (const std::string& bytes : refused) EXPECT_EQ(ParseSaveRecord(bytes), std::nullopt) << bytes;
}

// A file with another hard link, which a save writes in place.
struct InPlaceFile {
  TempDir dir;
  // Members are initialised in the order they are declared, and path is made by writing old into
  // dir. Moving path ahead of either would use an object that is not constructed yet.
  std::string old = "the old text of the file, longer than the new one will be", path;
  InPlaceFile() : path(dir.Write("a.txt", old)) { ::link(path.c_str(), (dir / "b.txt").c_str()); }
};

// The order of steps is seen from inside the save: a hook on the write call takes a picture of the
// state folder and of the copy at the moment the first bytes are about to go into the target. The
// checks after the save then work on that picture, because a finished save has removed both the
// record and the copy.
TEST(SaveJournal, BeforeTheFirstByteInPlaceTheWholeTextIsOnDiskAndRecorded) {
  struct Case {
    const char* what;
    bool folderWritable;
  };
  for (const Case& k : {Case{"beside the file", true}, Case{"in the state folder", false}}) {
    SCOPED_TRACE(k.what);
    if (!k.folderWritable && !test_support::ModesKeepWritersOut()) continue;  // no folder to refuse the copy
    test_support::ScopedStateHome state;
    InPlaceFile file;
    const std::string text = "the new text";
    // Identities are stored instead of open files, since a file synced early may be closed by the
    // time the copy is looked up.
    std::vector<FileInfo> synced;  // the files synced so far
    std::optional<std::vector<SaveRecord>> atFirstWrite;
    std::string copyAtFirstWrite;
    bool copySynced = false;
    // Declared after the variables the hooks capture by reference, so it is destroyed before them
    // and no hook is left that refers to a dead variable.
    platform::ScopedSystemCalls restore;
    platform::Calls().sync = [&](platform::OpenFile f) {
      FileInfo info;
      if (platform::InfoOfOpenFile(f, info).ok()) synced.push_back(info);
      return platform::RealCalls().sync(f);
    };
    platform::Calls().write = [&](platform::OpenFile f, const void* data, std::size_t n, std::size_t& written) {
      // The optional tells "no write seen yet" from "a write seen with no record there". Later
      // writes into the target do not replace the picture, and writes into the copy or the record
      // do not count.
      if (IsFile(f, file.path) && !atFirstWrite) {
        atFirstWrite = Records(state.folder());
        FileInfo copy;
        // With no record, several records or a missing copy, the text stays empty and copySynced
        // stays false, so the checks below fail instead of reading something unrelated.
        if (atFirstWrite->size() == 1 && Stat(atFirstWrite->front().copy, copy).ok()) {
          copyAtFirstWrite = ReadFile(atFirstWrite->front().copy);
          copySynced = std::any_of(synced.begin(), synced.end(), [&](const FileInfo& s) { return SameFile(s, copy); });
        }
      }
      return platform::RealCalls().write(f, data, n, written);
    };
    // Mode 0666 lets another user write into the file itself, while 0555 on the folder refuses a
    // new file beside it. That leaves the state folder as the place for the copy.
    if (!k.folderWritable) {
      ::chmod(file.path.c_str(), 0666);
      ::chmod(file.dir.path().c_str(), 0555);
    }
    Fixture f;
    f.host.ed.SetText(text);
    bool saved = false;
    if (k.folderWritable) {
      saved = SaveText(f.c, file.path);
    } else {
      // Root passes over mode bits, so the save has to run as somebody else. The object lives just
      // for this block, and the folder's mode is put back after it ends.
      test_support::AsUnprivileged nobody;
      if (!nobody.ok()) GTEST_SKIP() << "cannot give up root for the permission checks";
      saved = SaveText(f.c, file.path);
    }
    ::chmod(file.dir.path().c_str(), 0755);
    ASSERT_TRUE(saved) << f.host.status;
    ASSERT_TRUE(atFirstWrite);
    ASSERT_EQ(atFirstWrite->size(), 1u);
    const SaveRecord& r = atFirstWrite->front();
    EXPECT_EQ(r.kind, SaveRecord::Kind::InPlace);
    EXPECT_EQ(r.target, file.path);
    // rfind with position 0 finds the prefix at the very start or nowhere, so 0 means "starts
    // with". The rest of the copy's name is left unchecked.
    EXPECT_EQ(r.copy.rfind(k.folderWritable ? file.dir.path() + "/.a.txt.nudax-save-" : state.folder() + "/copy-", 0),
              0u)
        << r.copy;
    EXPECT_EQ(copyAtFirstWrite, text);
    EXPECT_TRUE(copySynced);
    // Done, nothing is left but the file.
    EXPECT_EQ(ReadFile(file.path), text);
    // Both names of the file are still there, and the copy beside it is gone.
    EXPECT_EQ(test_support::Listing(file.dir.path()), "a.txt;b.txt;");
    EXPECT_EQ(test_support::Listing(state.folder()), "");
  }
}

// On a disk with room for the growth of the file but not for a second copy of it, the copy goes to
// the state folder, and the save goes through.
TEST(SaveJournal, OnAFullDiskTheCopyIsKeptInTheStateFolder) {
  test_support::SmallDisk disk(test_support::SmallDisk::Kind::Tmpfs, 4 << 20);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  test_support::ScopedStateHome state;
  const std::string path = disk / "a.txt", text(2 << 20, 'n');
  std::ofstream(path, std::ios::binary) << std::string(2 << 20, 'o');
  ASSERT_EQ(::link(path.c_str(), (disk / "b.txt").c_str()), 0);
  // Of the 4 MiB, the old text takes 2 and 1 is left free. The new text is 2 MiB and 4 bytes: a
  // second copy of it does not fit, but the 4 bytes by which the file grows do.
  ASSERT_TRUE(disk.FillLeaving(1 << 20));
  std::vector<SaveRecord> atFirstWrite;
  platform::ScopedSystemCalls restore;
  platform::Calls().write = [&](platform::OpenFile f, const void* data, std::size_t n, std::size_t& written) {
    if (IsFile(f, path) && atFirstWrite.empty()) atFirstWrite = Records(state.folder());
    return platform::RealCalls().write(f, data, n, written);
  };
  Fixture f;
  f.host.ed.SetText(text + "more");
  ASSERT_TRUE(SaveText(f.c, path)) << f.host.status;
  ASSERT_EQ(atFirstWrite.size(), 1u);
  EXPECT_EQ(atFirstWrite[0].copy.rfind(state.folder() + "/copy-", 0), 0u) << atFirstWrite[0].copy;
  // Compared inside EXPECT_TRUE, so that a failure does not print two texts of 2 MiB.
  EXPECT_TRUE(ReadFile(path) == text + "more");
  // The "filler" is what FillLeaving used up the disk with; no copy was left beside the file.
  EXPECT_EQ(test_support::Listing(disk.path()), "a.txt;b.txt;filler;");
  EXPECT_EQ(test_support::Listing(state.folder()), "");
}

// Each case breaks one step of the save and gives the status it must end with. Whatever the step,
// the text stays marked as changed, both names of the file remain, and neither a copy nor a record
// is left.
TEST(SaveJournal, EachFaultOfASaveInPlaceLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::function<void(const std::string& target)> fault;
    std::string status;  // %s for the path
    // False for the last case, where the write into the file itself fails: what the file holds
    // from then on is not promised, so it is not checked.
    bool fileAsItWas;
  };
  // The hook runs after this helper has returned, so it holds its own copies of the predicate and
  // the error number. Writes the predicate does not pick go through to the real call.
  const auto failWrites = [](std::function<bool(platform::OpenFile)> which, int error) {
    platform::Calls().write = [which, error](platform::OpenFile f, const void* data, std::size_t n,
                                             std::size_t& written) {
      if (which(f)) return error;
      return platform::RealCalls().write(f, data, n, written);
    };
  };
  const Case cases[] = {
      {"no room for the copy, beside the file or in the state folder",
       [&](const std::string& target) {
         // Picks the writes into files other than the target, so the copy fails beside the file
         // and again in the state folder, and the target is not reached.
         failWrites([target](platform::OpenFile f) { return !IsFile(f, target); }, test_support::DiskFullError());
       },
       "Error(5): \"Cannot keep a copy of the text while \"%s\" is written in place: " +
           TextOf(test_support::DiskFullError()) + "\"",
       true},
      {"the copy's sync fails",
       [](const std::string&) { platform::Calls().sync = [](platform::OpenFile) { return test_support::IoError(); }; },
       "Error(5): \"Cannot keep a copy of the text while \"%s\" is written in place: " + TextOf(test_support::IoError()) +
           "\"",
       true},
      {"no state folder for the record",
       [](const std::string&) {
         ::setenv(test_support::StateHomeVariable(), "relative", 1);
         ::setenv("HOME", "relative", 1);
       },
       "Error(5): \"Cannot keep a copy of the text while \"%s\" is written in place: " +
           TextOf(test_support::NotFoundError()) + "\"",
       true},
      {"the write in place fails",
       [&](const std::string& target) {
         // The opposite choice: copy and record are written normally, and the fault strikes when
         // the target's turn comes.
         failWrites([target](platform::OpenFile f) { return IsFile(f, target); }, test_support::IoError());
       },
       "Error(6): \"" + TextOf(test_support::IoError()) + "\"", false},
  };
  // One case overwrites HOME, so its value is kept for after each round. It is copied into a
  // string because setenv may make the pointer from getenv invalid.
  const std::string home = ::getenv("HOME") ? ::getenv("HOME") : "";
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test_support::ScopedStateHome state;
    InPlaceFile file;
    Fixture f;
    f.host.ed.SetText("new");
    f.c.st.textChanged = true;
    bool saved = true;
    {
      // The block ends the fault before the files and folders are read below.
      platform::ScopedSystemCalls restore;
      k.fault(file.path);
      saved = SaveText(f.c, file.path);
    }
    ::setenv("HOME", home.c_str(), 1);
    EXPECT_FALSE(saved);
    std::string status = k.status;
    // The last case's status names no path, and replacing at npos would throw, hence the check.
    if (const auto at = status.find("%s"); at != std::string::npos) status.replace(at, 2, file.path);
    EXPECT_EQ(f.host.status, status);
    if (k.fileAsItWas) EXPECT_EQ(ReadFile(file.path), file.old);
    EXPECT_TRUE(f.c.st.textChanged);
    EXPECT_EQ(test_support::Listing(file.dir.path()), "a.txt;b.txt;");
    EXPECT_EQ(test_support::Listing(state.folder()), "");
  }
}

// The rename is the last moment at which the old file still has its name, so the hook reads the
// records there. The record has an empty copy, unlike that of a write in place: the old file stays
// whole until the rename.
TEST(SaveJournal, AReplacementIsRecordedUntilItsFileIsInPlace) {
  test_support::ScopedStateHome state;
  TempDir dir;
  const std::string path = dir.Write("a.txt", "old");
  std::vector<SaveRecord> atRename;
  platform::ScopedSystemCalls restore;
  platform::Calls().rename = [&](platform::OpenFile f, const std::string& from, const std::string& to) {
    atRename = Records(state.folder());
    return platform::RealCalls().rename(f, from, to);
  };
  Fixture f;
  f.host.ed.SetText("new");
  ASSERT_TRUE(SaveText(f.c, path)) << f.host.status;
  EXPECT_EQ(atRename, (std::vector<SaveRecord>{{SaveRecord::Kind::Replacement, path, ""}}));
  EXPECT_EQ(test_support::Listing(state.folder()), "");
}

// What the next start finds of what a kill left: only a write in place whose file does not hold the
// whole new text is worth a question; the rest is cleared, and a running editor's save stays.
TEST(UnfinishedSaves, OnlyAHalfWrittenFileIsOfferedAndTheRestIsCleared) {
  test_support::ScopedStateHome state;
  TempDir dir;
  const std::string folder = state.folder() + "/";
  const auto write = [](const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  // The new text got as far as "NEW TEXT " and the old ending is still there. File and copy
  // differ, so this save is worth a question.
  const std::string half = dir.Write("half.txt", "NEW TEXT old text"),
                    halfCopy = dir.Write(".half.txt.nudax-save-Ab12Cd", "NEW TEXT NEW TEXT");
  // File and copy are equal: the kill came after the last byte and before the clearing up, so
  // there is nothing to ask.
  const std::string done = dir.Write("done.txt", "all new"),
                    doneCopy = dir.Write(".done.txt.nudax-save-Ab12Cd", "all new");
  // The record of a replacement names just the target, so the half-written file beside it has to
  // be found from the target's name.
  const std::string replaced = dir.Write("replaced.txt", "old"),
                    left = dir.Write(".replaced.txt.nudax-AbC123", "half a new");
  const std::string lost = dir.Write("lost.txt", "x");
  write(folder + "save-000001.record", FormatSaveRecord({SaveRecord::Kind::InPlace, half, halfCopy}));
  write(folder + "save-000002.record", FormatSaveRecord({SaveRecord::Kind::InPlace, done, doneCopy}));
  write(folder + "save-000003.record", FormatSaveRecord({SaveRecord::Kind::Replacement, replaced, ""}));
  // The record names a copy that does not exist, so there is no text to offer and the record goes.
  write(folder + "save-000004.record", FormatSaveRecord({SaveRecord::Kind::InPlace, lost, dir / "gone"}));
  write(folder + "save-000005.record", "nudax save record 1\nin pl");  // cut short by a power loss
  // A running editor's save, held by it.
  HeldFile running;
  // This record looks like one worth reading, and what protects it is being held. The object lives
  // to the end of the test, so it is held during the search.
  ASSERT_TRUE(
      running.Create(folder, "save-", ".record", FormatSaveRecord({SaveRecord::Kind::InPlace, lost, halfCopy})).ok());

  const std::vector<UnfinishedSave> found = FindUnfinishedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].target, half);
  EXPECT_EQ(found[0].copy, halfCopy);
  EXPECT_EQ(found[0].record, folder + "save-000001.record");
  // The copy of the finished save and the leftover of the replacement are gone. The copy for
  // half.txt has to stay until the question is answered.
  EXPECT_EQ(test_support::Listing(dir.path()), ".half.txt.nudax-save-Ab12Cd;done.txt;half.txt;lost.txt;replaced.txt;");
  // Listing gives bare names, so the folder is cut off the running record's path.
  EXPECT_EQ(test_support::Listing(state.folder()), "save-000001.record;" + running.Path().substr(folder.size()) + ";");
  EXPECT_EQ(ReadFile(half), "NEW TEXT old text");  // the files themselves are never touched
  // Forgetting removes the copy and leaves half.txt as it is.
  ForgetUnfinishedSave(found[0]);
  EXPECT_EQ(test_support::Listing(dir.path()), "done.txt;half.txt;lost.txt;replaced.txt;");
}

TEST(UnfinishedSaves, YesOpensTheTextAsAnUnsavedTextOfItsFileAndNoRemovesIt) {
  struct Case {
    const char* what;
    std::deque<Answer> answers;
    std::string shown;  // the editor's text afterwards
    std::string left;   // the records left for the next start
  };
  // A Yes ends the questions, so in the first case the second record waits for the next start. A
  // No clears its save and goes on to the next one.
  const Case cases[] = {
      {"Yes to the first", {Answer::Yes}, "first new", "save-000002.record;"},
      {"No to the first, Yes to the second", {Answer::No, Answer::Yes}, "second new", ""},
      {"No to both", {Answer::No, Answer::No}, "the shown text", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test_support::ScopedStateHome state;
    TempDir dir;
    const std::string folder = state.folder() + "/";
    const std::string first = dir.Write("first.txt", "first half"), second = dir.Write("second.txt", "second half");
    std::ofstream(folder + "save-000001.record", std::ios::binary)
        << FormatSaveRecord({SaveRecord::Kind::InPlace, first, dir.Write(".c1", "first new")});
    std::ofstream(folder + "save-000002.record", std::ios::binary)
        << FormatSaveRecord({SaveRecord::Kind::InPlace, second, dir.Write(".c2", "second new")});
    Fixture f;
    f.host.ed.SetText("the shown text");
    f.host.answers = k.answers;
    OfferUnfinishedSaves(f.c);
    // As many questions were asked as answers were given.
    EXPECT_TRUE(f.host.answers.empty());
    EXPECT_EQ(f.host.ed.Text(), k.shown);
    EXPECT_EQ(test_support::Listing(state.folder()), k.left);
    // With both refused, the two copies are gone, the half-written files remain, and no text was
    // opened, so the checks below do not apply.
    if (k.shown == "the shown text") {
      EXPECT_EQ(test_support::Listing(dir.path()), "first.txt;second.txt;");
      continue;
    }
    const std::string target = k.shown == "first new" ? first : second;
    EXPECT_EQ(f.host.boxes.back().prompt,
              "A save of \"" + target + "\" did not finish. Open the text that was being saved?");
    // The text came from the copy, but it is shown under the target's path, so that a plain save
    // goes there.
    EXPECT_EQ(f.c.st.shownPath, target);
    EXPECT_TRUE(f.c.st.textChanged);
    EXPECT_EQ(f.host.title, "Nudax editor - " + target + " - file #1 of 1");
    // A save writes the file without asking whether another program changed it.
    const std::size_t boxes = f.host.boxes.size();
    SaveFile(f.c);
    EXPECT_EQ(f.host.boxes.size(), boxes);
    EXPECT_EQ(ReadFile(target), k.shown);
  }
}

}  // namespace
}  // namespace nudax
