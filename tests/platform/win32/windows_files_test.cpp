// What only Windows asks of the file system: saving over a file that another program holds open,
// and deleting into the Recycle Bin of the tests' own home.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "support/FileSupport.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::ReadFile;
using test_support::TempDir;

Status Replace(const std::string& path, const std::string& text) {
  FileReplacement r;
  Status s = r.Begin(path);
  if (s.ok()) s = r.Write(text);
  if (s.ok()) s = r.Commit();
  return s;
}

HANDLE Hold(const std::string& path, DWORD share) {
  return ::CreateFileW(std::filesystem::path(path).wstring().c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A reader that lets others delete the file (as an editor's own reader and most viewers do) does
// not stop a save; one that forbids it does, and the old file stays whole and no copy is left.
TEST(WindowsFiles, ASaveReplacesAFileAnotherProgramReadsWithLeaveToDelete) {
  TempDir dir;
  const std::string path = dir.Write("held.txt", "old");
  const HANDLE lenient = Hold(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_NE(lenient, INVALID_HANDLE_VALUE);
  const Status saved = Replace(path, "new");
  ::CloseHandle(lenient);
  ASSERT_TRUE(saved.ok()) << saved.Description();
  EXPECT_EQ(ReadFile(path), "new");

  const HANDLE strict = Hold(path, FILE_SHARE_READ);
  ASSERT_NE(strict, INVALID_HANDLE_VALUE);
  const Status refused = Replace(path, "newer");
  ::CloseHandle(strict);
  EXPECT_FALSE(refused.ok());
  EXPECT_FALSE(refused.Description().empty());
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(test_support::Listing(dir.path()), "held.txt;");
}

// Under wine the Recycle Bin is the Unix trash of $XDG_DATA_HOME, which the tests point at a home of
// their own: the file lands there, never in the real user's bin.
TEST(WindowsFiles, DeletesIntoTheRecycleBinOfTheTestsOwnHome) {
  TempDir dir;
  const std::string path = dir.Write("binned.txt", "x");
  ASSERT_TRUE(MoveToTrash(path));
  EXPECT_FALSE(test_support::Exists(path));
  const char* data = std::getenv("XDG_DATA_HOME");
  if (!data || data[0] != '/') GTEST_SKIP() << "not under wine with a home of the tests' own";
  EXPECT_TRUE(test_support::Exists(std::string("Z:") + data + "/Trash/files/binned.txt"));
}

}  // namespace
}  // namespace nudax
