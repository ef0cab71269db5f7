// Converting files on disk: the byte tables through the command, "nudax.tmp", other folders and
// file systems, and every refusal or failure leaving the source whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#include "filetools/FileToolCommands.h"
#include "filetools/FileToolSupport.h"
#include "platform/posix/SyncWatch.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using namespace std::string_literals;
using testing::Chosen;
using testing::Exists;
using testing::ReadFile;
using testing::TempDir;

constexpr const char* kTempBox = "Temporary file \"nudax.tmp\" already exists.\r\nPlease delete it.";

// The working directory and the files' folder are separate temporary folders.
class Convert : public ::testing::Test {
 protected:
  testing::Fixture f;
  TempDir work, files;
  testing::ScopedCwd cwd{work.path()};
  Context& c() { return f.c; }
};

struct FileCase {
  const char* what;
  std::string in;
  Direction direction;
  std::string out;
};

const FileCase kFileCases[] = {
    {"Dos file to Unix", "\x61\x0D\x0A\x62"s, Direction::DosToUnix, "\x61\x0A\x62"s},
    {"Dos file needs no Unix to Dos", "\x61\x0D\x0A\x62"s, Direction::UnixToDos, "\x61\x0D\x0A\x62"s},
    {"Unix file to Dos", "\x61\x0A\x62\x0A"s, Direction::UnixToDos, "\x61\x0D\x0A\x62\x0D\x0A"s},
    {"mixed file to Dos stays", "a\nb\r\n"s, Direction::UnixToDos, "a\nb\r\n"s},
    {"mixed file to Unix", "a\nb\r\n"s, Direction::DosToUnix, "a\nb\n"s},
    {"lone CR to Dos", "a\rb\n"s, Direction::UnixToDos, "a\rb\r\n"s},
    {"lone CR to Unix", "a\rb\n"s, Direction::DosToUnix, "ab\n"s},
    {"empty to Dos", ""s, Direction::UnixToDos, ""s},
    {"empty to Unix", ""s, Direction::DosToUnix, ""s},
};

TEST_F(Convert, ConvertFilesFollowsTheByteTable) {
  for (const FileCase& k : kFileCases) {
    SCOPED_TRACE(k.what);
    const std::string path = files.Write("f.txt", k.in);
    f.host.choices.push_back(Chosen(files.path(), {"f.txt"}));
    ConvertFiles(c(), k.direction);
    EXPECT_EQ(ReadFile(path), k.out);
    EXPECT_EQ(f.host.status, "Converted \"" + path + "\"");
    EXPECT_TRUE(f.host.boxes.empty());
    EXPECT_EQ(testing::Listing(work.path()), "");
    EXPECT_EQ(testing::Listing(files.path()), "f.txt;");
    EXPECT_EQ(f.host.busyDepth, 0);
  }
  EXPECT_EQ(f.host.dialogs.back().title, "Convert Dos files to Unix files");
  EXPECT_EQ(f.host.dialogs.front().title, "Convert Dos files to Unix files");
  EXPECT_EQ(f.host.dialogs[1].title, "Convert Unix files to Dos files");
  EXPECT_EQ(f.host.dialogs[1].initialName, "");
  EXPECT_EQ(f.host.dialogs[1].flags, FileDialogFlags::ExistingFiles);
}

TEST_F(Convert, OneFileReportsOnlyARealConversion) {
  const std::string dos = files.Write("dos.txt", "a\r\n");
  EXPECT_TRUE(ConvertOneFile(c(), dos, Direction::UnixToDos));
  EXPECT_TRUE(f.host.statusHistory.empty());
  EXPECT_TRUE(ConvertOneFile(c(), dos, Direction::DosToUnix));
  EXPECT_EQ(f.host.statusHistory, std::vector<std::string>{"Converted \"" + dos + "\""});
}

TEST_F(Convert, TempFilePresentStopsEveryConversionWithOneBox) {
  work.Write("nudax.tmp", "mine");
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) files.Write(name, "x\n");
  f.host.answers = {Answer::Ok};
  f.host.choices.push_back(Chosen(files.path(), {"a.txt", "b.txt", "c.txt"}));
  ConvertFiles(c(), Direction::UnixToDos);
  ASSERT_EQ(f.host.boxes.size(), 1u);
  EXPECT_EQ(f.host.boxes[0].prompt, kTempBox);
  EXPECT_EQ(f.host.boxes[0].buttons, Buttons::OkOnly);
  EXPECT_EQ(f.host.boxes[0].title, "");
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) EXPECT_EQ(ReadFile(files / name), "x\n");
  EXPECT_EQ(ReadFile(work / "nudax.tmp"), "mine");
  EXPECT_TRUE(f.host.statusHistory.empty());
}

TEST_F(Convert, ConvertFilesStopsAtTheFirstFailure) {
  files.Write("b.txt", "b\n");
  f.host.choices.push_back(Chosen(files.path(), {"missing.txt", "b.txt"}));
  ConvertFiles(c(), Direction::UnixToDos);
  EXPECT_EQ(f.host.status, "Error(18): \"No such file or directory\"");
  EXPECT_EQ(ReadFile(files / "b.txt"), "b\n");
}

TEST_F(Convert, CancelledChooserConvertsNothing) {
  f.host.status = "before";
  f.host.choices.push_back(testing::Cancelled());
  ConvertFiles(c(), Direction::DosToUnix);
  EXPECT_EQ(f.host.status, "");
}

TEST_F(Convert, KeepsPermissionsAndWritesThroughALink) {
  const std::string path = files.Write("f.txt", "a\nb\n");
  ::chmod(path.c_str(), 0640);
  const std::string link = files / "link.txt";
  std::filesystem::create_symlink(path, link);
  ASSERT_TRUE(ConvertOneFile(c(), link, Direction::UnixToDos));
  EXPECT_EQ(ReadFile(path), "a\r\nb\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(testing::ModeOf(path), 0640u);
  EXPECT_EQ(f.host.status, "Converted \"" + link + "\"");
}

// Through "nudax.tmp" straight over the source, or, where that rename cannot cross to the source's
// file system, through a copy beside it: every file renamed into place is on disk first.
TEST_F(Convert, TheConvertedFileIsOnDiskBeforeItReplacesTheSource) {
  for (int crossDevice : {0, 1}) {
    SCOPED_TRACE(crossDevice ? "copied beside the source" : "renamed from the working directory");
    const std::string path = files.Write("f.txt", "a\nb\n");
    testing::SyncWatch watch;
    watch.crossDeviceRenames = crossDevice;
    ASSERT_TRUE(ConvertOneFile(c(), path, Direction::UnixToDos));
    EXPECT_EQ(ReadFile(path), "a\r\nb\r\n");
    ASSERT_EQ(watch.renames.size(), static_cast<size_t>(1 + crossDevice));
    for (const auto& r : watch.renames) {
      EXPECT_TRUE(r.synced) << r.from;
      EXPECT_EQ(r.to, path);
    }
    EXPECT_EQ(watch.renames.front().from, "nudax.tmp");
    EXPECT_EQ(testing::Listing(files.path()), "f.txt;");
    EXPECT_EQ(testing::Listing(work.path()), "");
  }
}

TEST_F(Convert, AFailedSyncLeavesTheSourceWhole) {
  for (int crossDevice : {0, 1}) {
    SCOPED_TRACE(crossDevice);
    const std::string path = files.Write("f.txt", "a\nb\n");
    testing::SyncWatch watch;
    watch.crossDeviceRenames = crossDevice;
    watch.failSyncsFrom = crossDevice;  // the sync of the copy beside the source, when there is one
    EXPECT_FALSE(ConvertOneFile(c(), path, Direction::UnixToDos));
    EXPECT_EQ(f.host.status, "Error(18): \"Input/output error\"");
    EXPECT_EQ(watch.renames.size(), static_cast<size_t>(crossDevice));  // only the one that failed across
    EXPECT_EQ(ReadFile(path), "a\nb\n");
    EXPECT_EQ(testing::Listing(files.path()), "f.txt;");
    EXPECT_EQ(testing::Listing(work.path()), "");
  }
}

TEST_F(Convert, SourceOnAnotherFileSystem) {
  const std::string mountPoint = files / "mnt";
  std::filesystem::create_directory(mountPoint);
  testing::TmpfsMount tmpfs(mountPoint);
  if (!tmpfs.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string path = mountPoint + "/f.txt";
  {
    std::ofstream(path, std::ios::binary) << "a\nb\n";
  }
  ::chmod(path.c_str(), 0604);
  ASSERT_TRUE(ConvertOneFile(c(), path, Direction::UnixToDos));
  EXPECT_EQ(ReadFile(path), "a\r\nb\r\n");
  EXPECT_EQ(testing::ModeOf(path), 0604u);
  EXPECT_EQ(testing::Listing(mountPoint), "f.txt;");
  EXPECT_EQ(testing::Listing(work.path()), "");
}

TEST_F(Convert, FullDiskBesideASourceOnAnotherFileSystemLeavesItWhole) {
  const std::string mountPoint = files / "small";
  std::filesystem::create_directory(mountPoint);
  testing::TmpfsMount tmpfs(mountPoint, "size=64k");
  if (!tmpfs.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  std::string text;
  while (text.size() < 40000) text += "\n\n\n\n\n\n\n\n\n\n";
  const std::string path = mountPoint + "/f.txt";
  {
    std::ofstream(path, std::ios::binary) << text;
  }
  EXPECT_FALSE(ConvertOneFile(c(), path, Direction::UnixToDos));
  EXPECT_EQ(f.host.status, "Error(18): \"No space left on device\"");
  EXPECT_EQ(ReadFile(path), text);
  EXPECT_EQ(testing::Listing(mountPoint), "f.txt;");
  EXPECT_EQ(testing::Listing(work.path()), "");
}

TEST_F(Convert, WriteFailureHalfWayLeavesTheSourceWhole) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line\n";
  const std::string path = files.Write("f.txt", text);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old;
  ::getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  small.rlim_cur = 16384;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const bool ok = ConvertOneFile(c(), path, Direction::UnixToDos);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(f.host.status, "Error(18): \"File too large\"");
  EXPECT_EQ(ReadFile(path), text);
  EXPECT_EQ(testing::Listing(work.path()), "");
  EXPECT_EQ(f.host.busyDepth, 0);
}

// Each refusal happens before anything is written: the source stays, with its mode, and no
// temporary file is left in either folder.
struct Refusal {
  const char* what;
  mode_t fileMode, folderMode, workMode;
  std::string description;
};

TEST_F(Convert, SourcesThatMayNotBeReplacedAreRefused) {
  const Refusal kRefusals[] = {
      {"read-only source", 0444, 0777, 0777, "Permission denied"},
      {"read-only folder", 0666, 0555, 0777, "Permission denied"},
      {"working directory not writable", 0666, 0777, 0555, "Permission denied"},
  };
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.what);
    const std::string path = files.Write("f.txt", "a\nb\n");
    ::chmod(path.c_str(), r.fileMode);
    ::chmod(files.path().c_str(), r.folderMode);
    ::chmod(work.path().c_str(), r.workMode);
    bool ok = true;
    {
      testing::AsUnprivileged nobody;
      if (!nobody.ok()) GTEST_SKIP() << "cannot give up root for the permission checks";
      ok = ConvertOneFile(c(), path, Direction::UnixToDos);
    }
    ::chmod(files.path().c_str(), 0700);
    ::chmod(work.path().c_str(), 0700);
    EXPECT_FALSE(ok);
    EXPECT_EQ(f.host.status, "Error(18): \"" + r.description + "\"");
    EXPECT_EQ(ReadFile(path), "a\nb\n");
    EXPECT_EQ(testing::ModeOf(path), r.fileMode);
    EXPECT_EQ(testing::Listing(files.path()), "f.txt;");
    EXPECT_EQ(testing::Listing(work.path()), "");
    ::chmod(path.c_str(), 0644);
  }
}

TEST_F(Convert, WhatIsNoFileIsRefused) {
  std::filesystem::create_directory(files / "sub");
  EXPECT_FALSE(ConvertOneFile(c(), files / "sub", Direction::DosToUnix));
  EXPECT_EQ(f.host.status, "Error(18): \"Is a directory\"");
  EXPECT_FALSE(ConvertOneFile(c(), files / "none.txt", Direction::DosToUnix));
  EXPECT_EQ(f.host.status, "Error(18): \"No such file or directory\"");
  EXPECT_EQ(testing::Listing(work.path()), "");
}

}  // namespace
}  // namespace nudax
