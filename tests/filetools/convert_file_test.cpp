// Converting files on disk: the byte tables through the command, "nudax.tmp", other folders and
// file systems, and every refusal or failure leaving the source whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "filetools/FileToolCommands.h"
#include "platform/CanonicalPath.h"
#include "platform/ErrorText.h"
#include "platform/FileSystem.h"
#include "platform/SystemCalls.h"
#include "support/FakeHost.h"
#include "support/FileSupport.h"
#include "support/PlatformNames.h"
#include "support/SyncWatch.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using namespace std::string_literals;
using test_support::Chosen;
using test_support::Exists;
using test_support::ReadFile;
using test_support::TempDir;

// The box is compared with this whole text, so the CR LF between the sentences counts too.
constexpr const char* kTempBox = "Temporary file \"nudax.tmp\" already exists.\r\nPlease delete it.";

// The working directory and the files' folder are separate temporary folders.
class Convert : public ::testing::Test {
 protected:
  test_support::Fixture f;
  TempDir work, files;
  test_support::ScopedCwd cwd{work.path()};
  Context& c() { return f.c; }
};

struct FileCase {
  const char* what;
  std::string in;
  Direction direction;
  std::string out;
};

// To Dos, a file that already holds a CR LF stays as it is, even when mixed: "a\nb\r\n" does not
// change. Without one, each LF gains a CR and a lone CR stays: "a\rb\n" becomes "a\rb\r\n". To
// Unix, a lone CR is dropped along with those before an LF: "a\rb\n" becomes "ab\n".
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
    EXPECT_EQ(test_support::Listing(work.path()), "");
    EXPECT_EQ(test_support::Listing(files.path()), "f.txt;");
    EXPECT_EQ(f.host.busyDepth, 0);
  }
  EXPECT_EQ(f.host.dialogs.back().title, "Convert Dos files to Unix files");
  EXPECT_EQ(f.host.dialogs.front().title, "Convert Dos files to Unix files");
  EXPECT_EQ(f.host.dialogs[1].title, "Convert Unix files to Dos files");
  EXPECT_EQ(f.host.dialogs[1].initialName, "");
  EXPECT_EQ(f.host.dialogs[1].flags, FileChooserFlags::ExistingFiles);
}

TEST_F(Convert, OneFileReportsOnlyARealConversion) {
  const std::string dos = files.Write("dos.txt", "a\r\n");
  // A file that already has the wanted line ends counts as Done but sets no status, so Done alone
  // does not mean that the file was rewritten.
  EXPECT_EQ(ConvertOneFile(c(), dos, Direction::UnixToDos), FileConversion::Done);
  EXPECT_TRUE(f.host.statusHistory.empty());
  EXPECT_EQ(ConvertOneFile(c(), dos, Direction::DosToUnix), FileConversion::Done);
  EXPECT_EQ(f.host.statusHistory, std::vector<std::string>{"Converted \"" + dos + "\""});
}

TEST_F(Convert, TempFilePresentStopsEveryConversionWithOneBox) {
  work.Write("nudax.tmp", "mine");
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) files.Write(name, "x\n");
  // One answer for three chosen files: the first box has to end the whole run, not just the file
  // it came up for.
  f.host.answers = {Answer::Ok};
  f.host.choices.push_back(Chosen(files.path(), {"a.txt", "b.txt", "c.txt"}));
  ConvertFiles(c(), Direction::UnixToDos);
  ASSERT_EQ(f.host.boxes.size(), 1u);
  EXPECT_EQ(f.host.boxes[0].prompt, kTempBox);
  EXPECT_EQ(f.host.boxes[0].buttons, Buttons::OkOnly);
  EXPECT_EQ(f.host.boxes[0].title, "");
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) EXPECT_EQ(ReadFile(files / name), "x\n");
  // The file may belong to another editor, so it is neither overwritten nor removed.
  EXPECT_EQ(ReadFile(work / "nudax.tmp"), "mine");
  EXPECT_TRUE(f.host.statusHistory.empty());
}

TEST_F(Convert, ConvertFilesStopsAtTheFirstFailure) {
  files.Write("b.txt", "b\n");
  // The missing file comes first, so an unchanged b.txt shows that the run ended there. A binary
  // file, by contrast, is skipped and the run goes on.
  f.host.choices.push_back(Chosen(files.path(), {"missing.txt", "b.txt"}));
  ConvertFiles(c(), Direction::UnixToDos);
  EXPECT_EQ(f.host.status, "Error(18): \"No such file or directory\"");
  EXPECT_EQ(ReadFile(files / "b.txt"), "b\n");
}

TEST_F(Convert, CancelledChooserConvertsNothing) {
  f.host.status = "before";
  f.host.choices.push_back(test_support::Cancelled());
  ConvertFiles(c(), Direction::DosToUnix);
  EXPECT_EQ(f.host.status, "");
}

TEST_F(Convert, KeepsPermissionsAndWritesThroughALink) {
  const std::string path = files.Write("f.txt", "a\nb\n");
  ::chmod(path.c_str(), 0640);
  const std::string link = files / "link.txt";
  std::filesystem::create_symlink(path, link);
  ASSERT_EQ(ConvertOneFile(c(), link, Direction::UnixToDos), FileConversion::Done);
  EXPECT_EQ(ReadFile(path), "a\r\nb\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test_support::ModeOf(path), 0640u);
  EXPECT_EQ(f.host.status, "Converted \"" + link + "\"");
}

// The file made as "nudax.tmp", by a second name of it beside the source, over the source; or, where
// that cannot be on the source's file system, through a copy beside it: every file renamed into
// place is on disk first.
TEST_F(Convert, TheConvertedFileIsOnDiskBeforeItReplacesTheSource) {
  for (int crossDevice : {0, 1}) {
    SCOPED_TRACE(crossDevice ? "copied beside the source" : "renamed from the working directory");
    const std::string path = files.Write("f.txt", "a\nb\n");
    test_support::SyncWatch watch;
    watch.crossDeviceRenames = crossDevice;
    ASSERT_EQ(ConvertOneFile(c(), path, Direction::UnixToDos), FileConversion::Done);
    EXPECT_EQ(ReadFile(path), "a\r\nb\r\n");
    ASSERT_EQ(watch.renames.size(), static_cast<size_t>(1 + crossDevice));
    for (const auto& r : watch.renames) {
      EXPECT_TRUE(r.synced) << r.from;
      EXPECT_EQ(r.to, path);
    }
    // Moved by its handle under its own name, or by a second name of it beside the source.
    const std::string firstName = test_support::RenamesOpenFilesByHandle() ? "nudax.tmp" : files / ".f.txt.nudax-";
    EXPECT_EQ(watch.renames.front().from.rfind(firstName, 0), 0u) << watch.renames.front().from;
    EXPECT_EQ(test_support::Listing(files.path()), "f.txt;");
    EXPECT_EQ(test_support::Listing(work.path()), "");
  }
}

TEST_F(Convert, AFailedSyncLeavesTheSourceWhole) {
  for (int crossDevice : {0, 1}) {
    SCOPED_TRACE(crossDevice);
    const std::string path = files.Write("f.txt", "a\nb\n");
    test_support::SyncWatch watch;
    watch.crossDeviceRenames = crossDevice;
    watch.failSyncsFrom = crossDevice;  // the sync of the copy beside the source, when there is one
    EXPECT_EQ(ConvertOneFile(c(), path, Direction::UnixToDos), FileConversion::Failed);
    EXPECT_EQ(f.host.status, "Error(18): \"" + SystemErrorText(test_support::IoError()) + "\"");
    EXPECT_EQ(watch.renames.size(), static_cast<size_t>(crossDevice));  // only the one that failed across
    EXPECT_EQ(ReadFile(path), "a\nb\n");
    EXPECT_EQ(test_support::Listing(files.path()), "f.txt;");
    EXPECT_EQ(test_support::Listing(work.path()), "");
  }
}

TEST_F(Convert, SourceOnAnotherFileSystem) {
  const std::string mountPoint = files / "mnt";
  std::filesystem::create_directory(mountPoint);
  test_support::TmpfsMount tmpfs(mountPoint);
  if (!tmpfs.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string path = mountPoint + "/f.txt";
  { std::ofstream(path, std::ios::binary) << "a\nb\n"; }
  ::chmod(path.c_str(), 0604);
  ASSERT_EQ(ConvertOneFile(c(), path, Direction::UnixToDos), FileConversion::Done);
  EXPECT_EQ(ReadFile(path), "a\r\nb\r\n");
  EXPECT_EQ(test_support::ModeOf(path), 0604u);
  EXPECT_EQ(test_support::Listing(mountPoint), "f.txt;");
  EXPECT_EQ(test_support::Listing(work.path()), "");
}

TEST_F(Convert, FullDiskBesideASourceOnAnotherFileSystemLeavesItWhole) {
  const std::string mountPoint = files / "small";
  std::filesystem::create_directory(mountPoint);
  test_support::TmpfsMount tmpfs(mountPoint, "size=64k");
  if (!tmpfs.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  std::string text;
  while (text.size() < 40000) text += "\n\n\n\n\n\n\n\n\n\n";
  const std::string path = mountPoint + "/f.txt";
  { std::ofstream(path, std::ios::binary) << text; }
  EXPECT_EQ(ConvertOneFile(c(), path, Direction::UnixToDos), FileConversion::Failed);
  EXPECT_EQ(f.host.status, "Error(18): \"No space left on device\"");
  EXPECT_EQ(ReadFile(path), text);
  EXPECT_EQ(test_support::Listing(mountPoint), "f.txt;");
  EXPECT_EQ(test_support::Listing(work.path()), "");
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
  const bool ok = ConvertOneFile(c(), path, Direction::UnixToDos) == FileConversion::Done;
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(f.host.status, "Error(18): \"File too large\"");
  EXPECT_EQ(ReadFile(path), text);
  EXPECT_EQ(test_support::Listing(work.path()), "");
  EXPECT_EQ(f.host.busyDepth, 0);
}

// Each refusal happens before anything is written: the source stays, with its mode, and no
// temporary file is left in either folder.
struct Refusal {
  const char* what;
  // The modes of the source and of the working folder during the conversion. The case gives both
  // back their usual modes afterwards.
  mode_t fileMode, workMode;
  std::string description;  // where "%w" stands for the working folder
};

TEST_F(Convert, SourcesThatMayNotBeReplacedAreRefused) {
  const Refusal kRefusals[] = {
      {"read-only source", 0444, 0777, "Permission denied"},
      // Names the file that could not be made, and where.
      {"working directory not writable", 0666, 0555, "Cannot create \"nudax.tmp\" in \"%w/\": Permission denied"},
  };
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.what);
    const std::string path = files.Write("f.txt", "a\nb\n");
    ::chmod(path.c_str(), r.fileMode);
    ::chmod(files.path().c_str(), 0777);
    ::chmod(work.path().c_str(), r.workMode);
    bool ok = true;
    {
      test_support::AsUnprivileged nobody;
      if (!nobody.ok()) GTEST_SKIP() << "cannot give up root for the permission checks";
      ok = ConvertOneFile(c(), path, Direction::UnixToDos) == FileConversion::Done;
    }
    ::chmod(files.path().c_str(), 0700);
    ::chmod(work.path().c_str(), 0700);
    std::string description = r.description;
    if (const auto at = description.find("%w"); at != std::string::npos) description.replace(at, 2, work.path());
    EXPECT_FALSE(ok);
    EXPECT_EQ(f.host.status, "Error(18): \"" + description + "\"");
    EXPECT_EQ(ReadFile(path), "a\nb\n");
    EXPECT_EQ(test_support::ModeOf(path), r.fileMode);
    EXPECT_EQ(test_support::Listing(files.path()), "f.txt;");
    EXPECT_EQ(test_support::Listing(work.path()), "");
    ::chmod(path.c_str(), 0644);
  }
}

// A writable source in a folder we may not write, or with a second name, is converted in place.
TEST_F(Convert, ASourceThatCannotBeReplacedWholeIsConvertedInPlace) {
  const std::string path = files.Write("f.txt", "a\nb\n"), other = files / "g.txt";
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  EXPECT_EQ(ConvertOneFile(c(), path, Direction::UnixToDos), FileConversion::Done);
  EXPECT_EQ(ReadFile(other), "a\r\nb\r\n");
  ::chmod(path.c_str(), 0666);
  ::chmod(files.path().c_str(), 0555);
  test_support::OpenToAll(work.path());
  FileConversion result = FileConversion::Failed;
  {
    test_support::AsUnprivileged nobody;
    if (!nobody.ok()) GTEST_SKIP() << "cannot give up root for the permission checks";
    result = ConvertOneFile(c(), path, Direction::DosToUnix);
  }
  ::chmod(files.path().c_str(), 0700);
  EXPECT_EQ(result, FileConversion::Done) << f.host.status;
  EXPECT_EQ(ReadFile(path), "a\nb\n");
  EXPECT_EQ(ReadFile(other), "a\nb\n");
  EXPECT_EQ(test_support::Listing(work.path()), "");
}

// Bytes that text does not hold: the file is named, left as it is, and the next one goes on.
TEST_F(Convert, BinaryFilesAreSkippedAndTheNextFileGoesOn) {
  const std::string kBinaries[] = {
      "\x7f"
      "ELF\x02\x01\x01\x00\n\n"s,               // a program
      "\x1f\x8b\x08\x00\n"s,                    // gzip
      "\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR"s,   // an image
      std::string(3 << 20, 'a') + "\n\x01\n"s,  // a control byte in a later block
  };
  std::vector<std::string> names;
  for (std::size_t k = 0; k < std::size(kBinaries); ++k) {
    names.push_back("bin" + std::to_string(k));
    files.Write(names.back(), kBinaries[k]);
  }
  const std::string text = "tab\there\fform feed\x1b[1mbold\x1b[0m \x1a\n"s + "caf\xc3\xa9 \xe9\n"s;
  files.Write("text.txt", text);
  names.push_back("text.txt");
  f.host.choices.push_back(Chosen(files.path(), names));
  ConvertFiles(c(), Direction::UnixToDos);
  for (std::size_t k = 0; k < std::size(kBinaries); ++k) {
    EXPECT_EQ(ReadFile(files / names[k]), kBinaries[k]) << k;
    EXPECT_NE(std::find(f.host.statusHistory.begin(), f.host.statusHistory.end(),
                        "Skipped binary file \"" + (files / names[k]) + "\""),
              f.host.statusHistory.end())
        << k;
  }
  std::string converted = text;
  for (std::size_t at = 0; (at = converted.find('\n', at)) != std::string::npos; at += 2) converted.insert(at, "\r");
  EXPECT_EQ(ReadFile(files / "text.txt"), converted);
  // The last word names the last file skipped, so a report after it does not hide it.
  EXPECT_EQ(f.host.status, "Skipped binary file \"" + (files / names[std::size(kBinaries) - 1]) + "\"");
  EXPECT_EQ(test_support::Listing(work.path()), "");
  EXPECT_EQ(f.host.busyDepth, 0);
}

// Where "nudax.tmp" cannot be made, the report names it and the working folder it was to be made in,
// with the system's reason, and the source stays as it was.
TEST_F(Convert, ATemporaryFileThatCannotBeMadeIsReportedWithItsFolder) {
  const std::string folder = test_support::FolderNoFileCanBeMadeIn();
  if (folder.empty()) GTEST_SKIP() << "no folder here refuses every new file";
  const std::string path = files.Write("f.txt", "a\nb\n");
  test_support::ScopedCwd there(folder);
  const std::string shown = WorkingFolder();
  EXPECT_EQ(CanonicalPath(shown), CanonicalPath(folder));
  EXPECT_EQ(ConvertOneFile(c(), path, Direction::UnixToDos), FileConversion::Failed);
  const std::string start = "Error(18): \"Cannot create \"nudax.tmp\" in \"" + shown + "\": ";
  ASSERT_EQ(f.host.status.rfind(start, 0), 0u) << f.host.status;
  const std::string why = f.host.status.substr(start.size(), f.host.status.size() - start.size() - 1);
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(f.host.status.back(), '"');
  EXPECT_TRUE(f.host.boxes.empty());
  EXPECT_EQ(ReadFile(path), "a\nb\n");
  EXPECT_EQ(test_support::Listing(files.path()), "f.txt;");
}

// Another editor's "nudax.tmp", made after ours was deleted while our conversion ran, is never moved
// onto our source, nor removed.
TEST_F(Convert, AnotherEditorsTemporaryFileIsNeverTaken) {
  const std::string path = files.Write("f.txt", "a\nb\n");
  platform::ScopedSystemCalls restore;
  bool swapped = false;
  platform::Calls().sync = [&](platform::OpenFile file) {
    // Just before the rename: the user deletes our file and the other editor makes its own.
    if (!std::exchange(swapped, true)) {
      ::unlink("nudax.tmp");
      work.Write("nudax.tmp", "the other editor's converted file");
    }
    return platform::RealCalls().sync(file);
  };
  EXPECT_EQ(ConvertOneFile(c(), path, Direction::UnixToDos), FileConversion::Failed);
  EXPECT_EQ(f.host.status,
            "Error(18): \"Temporary file \"nudax.tmp\" was replaced by another program; the file was left as it was\"");
  EXPECT_EQ(ReadFile(path), "a\nb\n");
  EXPECT_EQ(ReadFile(work / "nudax.tmp"), "the other editor's converted file");
}

// A hidden copy that a killed conversion left beside the source goes at the next conversion.
TEST_F(Convert, AStaleCopyBesideTheSourceIsRemoved) {
  const std::string path = files.Write("f.txt", "a\nb\n");
  files.Write(".f.txt.nudax-Xy12Zw", "half of a killed conversion's copy");
  EXPECT_EQ(ConvertOneFile(c(), path, Direction::UnixToDos), FileConversion::Done);
  EXPECT_EQ(test_support::Listing(files.path()), "f.txt;");
}

TEST_F(Convert, WhatIsNoFileIsRefused) {
  std::filesystem::create_directory(files / "sub");
  EXPECT_EQ(ConvertOneFile(c(), files / "sub", Direction::DosToUnix), FileConversion::Failed);
  EXPECT_EQ(f.host.status, "Error(18): \"Is a directory\"");
  EXPECT_EQ(ConvertOneFile(c(), files / "none.txt", Direction::DosToUnix), FileConversion::Failed);
  EXPECT_EQ(f.host.status, "Error(18): \"No such file or directory\"");
  EXPECT_EQ(test_support::Listing(work.path()), "");
}

}  // namespace
}  // namespace nudax
