// A file written in place on a disk that cannot take its new size: the reservation fails before a
// byte of the file changes, and the file keeps its old size and bytes, on each kind of file system
// whose full disk behaves differently (ext4 grows a file whose reservation failed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/FileSystem.h"
#include "support/FileSupport.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::SmallDisk;

std::string Pattern(std::size_t size, char first) {
  std::string s(size, ' ');
  for (std::size_t k = 0; k < size; ++k) s[k] = static_cast<char>(first + k % 23);
  return s;
}

class FullDisk : public ::testing::TestWithParam<SmallDisk::Kind> {};

TEST_P(FullDisk, AFailedReservationLeavesTheFileAsItWasAndItsSpaceFree) {
  SmallDisk disk(GetParam(), 8 << 20);
  if (!disk.ok()) GTEST_SKIP() << disk.why();
  const std::string old = Pattern(3'000'000, 'a');
  const std::string path = disk / "a.txt";
  { std::ofstream(path, std::ios::binary) << old; }
  ASSERT_EQ(::link(path.c_str(), (disk / "b.txt").c_str()), 0);  // so it is written in place
  ASSERT_TRUE(disk.FillLeaving(1 << 20));
  const std::string before = test_support::Listing(disk.path());

  struct Case {
    const char* what;
    std::size_t size;
    bool fits;
  };
  for (const Case& k : {Case{"three megabytes more than the disk has", old.size() + (3 << 20), false},
                        Case{"two blocks more", old.size() + 8192, false},
                        Case{"within what is left", old.size() + (256 << 10), true}}) {
    SCOPED_TRACE(k.what);
    const std::string text = Pattern(k.size, 'A');
    // Only the growth beyond the old size is reserved, so a text this large fits after the failures.
    if (!k.fits) {
      // Filled again to the brim, so that even a few bytes more find no room.
      ASSERT_TRUE(disk.FillLeaving(0));
    } else {
      ASSERT_EQ(::unlink((disk / "filler").c_str()), 0);
      ASSERT_TRUE(disk.FillLeaving(1 << 20));
    }
    FileReplacement file;
    const Status s = file.Begin(path, {.tempPath = {}, .size = static_cast<std::int64_t>(text.size())});
    if (!k.fits) {
      EXPECT_EQ(s.Description(), "No space left on device");
      EXPECT_EQ(test_support::ReadFile(path).size(), old.size());
      EXPECT_TRUE(test_support::ReadFile(path) == old) << "the old bytes changed";
      EXPECT_EQ(test_support::Listing(disk.path()), before);
      continue;
    }
    ASSERT_TRUE(s.ok()) << s.Description();
    ASSERT_TRUE(file.InPlace());
    ASSERT_TRUE(file.Write(text).ok());
    ASSERT_TRUE(file.Commit().ok());
    EXPECT_TRUE(test_support::ReadFile(disk / "b.txt") == text);
  }
}

INSTANTIATE_TEST_SUITE_P(OnEachKind, FullDisk, ::testing::Values(SmallDisk::Kind::Ext4, SmallDisk::Kind::Tmpfs),
                         [](const auto& info) {
                           return std::string(info.param == SmallDisk::Kind::Ext4 ? "Ext4" : "Tmpfs");
                         });

}  // namespace
}  // namespace nudax
