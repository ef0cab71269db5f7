#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "files/FileCommands.h"
#include "files/TextFile.h"
#include "platform/posix/SyncWatch.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using testing::Fixture;
using testing::ReadFile;
using testing::TempDir;

std::string AllBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s + "\r\n\n\r\r\n";
}

size_t FilesIn(const std::string& dir) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(ReadTextFile, GivesEveryByteAndTheSize) {
  TempDir dir;
  Fixture f;
  const std::string bytes = AllBytes();
  ReadResult r = ReadTextFile(f.c, dir.Write("a.bin", bytes));
  EXPECT_EQ(r.text, bytes);
  EXPECT_EQ(r.length, static_cast<Pos>(bytes.size()));
  EXPECT_EQ(f.host.status, "");
}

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
  for (const auto& k : cases) {
    Fixture f;
    ReadResult r = ReadTextFile(f.c, k.path);
    EXPECT_EQ(r.text, "") << k.path;
    EXPECT_EQ(f.host.status, k.message) << k.path;
  }
}

TEST(ReadTextFile, RefusesATextLargerThanTheEditorHolds) {
  TempDir dir;
  const std::string path = dir.Write("huge.txt", "x");
  ASSERT_EQ(::truncate(path.c_str(), kMaxTextLength + 1), 0);  // sparse: costs no disk
  Fixture f;
  EXPECT_EQ(ReadTextFile(f.c, path).text, "");
  EXPECT_NE(f.host.status.find("too large"), std::string::npos) << f.host.status;
}

TEST(OpenInEditor, LoadsTheTextAndMarksItUnchanged) {
  TempDir dir;
  Fixture f;
  f.host.ed.SetText("old");
  f.c.st.textChanged = true;
  Pos length = 0;
  ASSERT_TRUE(OpenInEditor(f.c, dir.Write("a.txt", "new text"), length));
  EXPECT_EQ(f.host.ed.text, "new text");
  EXPECT_EQ(length, 8);
  EXPECT_FALSE(f.c.st.textChanged);
  EXPECT_EQ(f.host.busyDepth, 0);
  EXPECT_EQ(f.host.maxBusyDepth, 1);
}

TEST(OpenInEditor, AFailedReadLeavesEditorCaretAndFlag) {
  TempDir dir;
  Fixture f;
  f.host.ed.SetText("keep me");
  f.host.ed.SetSelStart(3);
  f.c.st.textChanged = true;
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
  EXPECT_FALSE(InsertFileAtCursor(f.c, dir.Write("e.txt", ""), length));
  EXPECT_EQ(f.host.ed.text, "abc");
  EXPECT_EQ(f.host.status, "Zero length file");
}

TEST(WriteTextFile, WritesTheTextExactlyWithNothingAdded) {
  TempDir dir;
  Fixture f;
  f.host.ed.SetText(AllBytes());
  const std::string path = dir / "out.bin";
  ASSERT_TRUE(WriteTextFile(f.c, path));
  EXPECT_EQ(ReadFile(path), AllBytes());
  EXPECT_EQ(FilesIn(dir.path()), 1u);  // no temporary file left behind
  f.host.ed.SetText("");
  ASSERT_TRUE(WriteTextFile(f.c, path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(WriteTextFile, KeepsPermissionsAndWritesThroughASymbolicLink) {
  TempDir dir;
  Fixture f;
  const std::string target = dir.Write("real.txt", "old");
  ::chmod(target.c_str(), 0640);
  const std::string link = dir / "link.txt";
  std::filesystem::create_symlink("real.txt", link);
  f.host.ed.SetText("new");
  ASSERT_TRUE(WriteTextFile(f.c, link));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFile(target), "new");
  struct stat st;
  ::stat(target.c_str(), &st);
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
    EXPECT_FALSE(WriteTextFile(f.c, k.path));
    EXPECT_EQ(f.host.status, k.message);
  }
}

TEST(WriteTextFile, AProtectedFileStaysAsItWas) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempDir dir;
  const std::string path = dir.Write("ro.txt", "old");
  ::chmod(path.c_str(), 0444);
  Fixture f;
  f.host.ed.SetText("new");
  EXPECT_FALSE(WriteTextFile(f.c, path));
  EXPECT_EQ(f.host.status, "Error(5): \"Permission denied\"");
  EXPECT_EQ(ReadFile(path), "old");
}

TEST(WriteTextFile, ASaveThatFailsHalfWayLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "the old contents");
  Fixture f;
  f.host.ed.SetText(std::string(64 * 1024, 'n'));
  auto old = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = WriteTextFile(f.c, path);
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
    testing::SyncWatch watch;
    Fixture f;
    f.c.st.fileList.Set(0, 0, path);
    f.host.ed.SetText("the new text");
    SaveFile(f.c);
    EXPECT_EQ(f.host.status, "Saved \"" + path + "\"");
    ASSERT_EQ(watch.renames.size(), 1u);
    EXPECT_TRUE(watch.renames[0].synced);
    EXPECT_EQ(watch.renames[0].to, path);
    EXPECT_EQ(ReadFile(path), "the new text");
  }
}

TEST(WriteTextFile, AFailedSyncLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "old");
  testing::SyncWatch watch;
  watch.failSyncsFrom = 0;
  Fixture f;
  f.c.st.fileList.Set(0, 0, path);
  f.host.ed.SetText("new");
  f.c.st.textChanged = true;
  SaveFile(f.c);
  EXPECT_EQ(f.host.status, "Error(6): \"Input/output error\"");
  EXPECT_TRUE(watch.renames.empty());
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(FilesIn(dir.path()), 1u);
  EXPECT_TRUE(f.c.st.textChanged);
}

TEST(DeleteOneFile, DeletesOrReportsTheBareDescription) {
  TempDir dir;
  Fixture f;
  const std::string path = dir.Write("a.txt", "x");
  EXPECT_TRUE(DeleteOneFile(f.c, path));
  EXPECT_FALSE(testing::Exists(path));
  EXPECT_EQ(f.host.status, "");
  EXPECT_FALSE(DeleteOneFile(f.c, path));
  EXPECT_EQ(f.host.status, "No such file or directory");
}

}  // namespace
}  // namespace nudax
