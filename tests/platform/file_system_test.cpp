// The file-system seam: path parts, wildcards taken literally but for '*' and '?', reading in
// pieces, and a replacement that leaves nothing behind unless it is committed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using testing::ReadFile;
using testing::TempDir;

TEST(Path, SplitsAtTheLastSeparator) {
  struct Case {
    std::string path, folder, name;
    bool hidden;
  } cases[] = {
      {"/home/u/a.txt", "/home/u/", "a.txt", false}, {"/a.txt", "/", "a.txt", false},
      {"a.txt", "", "a.txt", false},                 {"/home/u/", "/home/u/", "", false},
      {"/w/.profile", "/w/", ".profile", true},      {".x/a", ".x/", "a", false},
      {"", "", "", false},
  };
  for (const auto& k : cases) {
    const PathParts parts = SplitPath(k.path);
    EXPECT_EQ(parts.folder, k.folder) << k.path;
    EXPECT_EQ(parts.name, k.name) << k.path;
    EXPECT_EQ(IsHiddenName(k.path), k.hidden) << k.path;
  }
  EXPECT_EQ(JoinPath("/docs", "a"), "/docs/a");
  EXPECT_EQ(JoinPath("/docs/", "a"), "/docs/a");
  EXPECT_EQ(JoinPath("/", "a"), "/a");
  EXPECT_EQ(JoinPath("", "a"), "/a");
}

TEST(FileSystem, OnlyStarAndQuestionMarkAreWildcards) {
  TempDir dir;
  for (const char* name : {"a1.htm", "a22.htm", "[x].htm", "b\\c.htm"}) dir.Write(name, "x");
  using V = std::vector<std::string>;
  EXPECT_EQ(MatchWildcards(dir / "a?.htm"), V{dir / "a1.htm"});
  EXPECT_EQ(MatchWildcards(dir / "a*.htm").size(), 2u);
  EXPECT_EQ(MatchWildcards(dir / "[x].htm"), V{dir / "[x].htm"});
  EXPECT_EQ(MatchWildcards(dir / "[a]1.htm"), V{});
  EXPECT_EQ(MatchWildcards(dir / "b\\c.htm"), V{dir / "b\\c.htm"});
  EXPECT_EQ(MatchWildcards(dir / std::string("a\0*", 3)), V{});
}

TEST(FileSystem, ListsAFolderWithTheKindOfEachEntry) {
  TempDir dir;
  dir.Write("f", "x");
  std::filesystem::create_directory(dir / "d");
  std::filesystem::create_symlink(dir / "f", dir / "l");
  std::map<std::string, FileKind> kinds;
  ASSERT_TRUE(ListFolder(dir.path(), [&](std::string_view name, FileKind kind) { kinds[std::string(name)] = kind; }).ok());
  EXPECT_EQ(kinds.at("d"), FileKind::Folder);
  EXPECT_EQ(kinds.at("l"), FileKind::Link);
  EXPECT_NE(kinds.at("f"), FileKind::Folder);  // Regular, or Unknown where the file system does not say
  EXPECT_EQ(ListFolder(dir / "none", [](std::string_view, FileKind) {}).Description(), "No such file or directory");
}

TEST(FileReader, ReadsInPiecesAndRefusesAFolder) {
  TempDir dir;
  FileReader reader;
  ASSERT_TRUE(reader.Open(dir.Write("a.txt", "abcde")).ok());
  EXPECT_EQ(reader.Info().kind, FileKind::Regular);
  EXPECT_EQ(reader.Info().size, 5);
  std::string got;
  char piece[2];
  for (std::size_t n = 1; n > 0;) {
    ASSERT_TRUE(reader.Read(piece, sizeof piece, n).ok());
    got.append(piece, n);
  }
  EXPECT_EQ(got, "abcde");
  FileReader folder;
  EXPECT_EQ(folder.Open(dir.path()).Description(), "Is a directory");
  FileReader missing;
  EXPECT_EQ(missing.Open(dir / "none").Description(), "No such file or directory");
}

TEST(FileReplacement, AReplacementNotCommittedLeavesNothingBehind) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "old");
  {
    FileReplacement file;
    ASSERT_TRUE(file.Begin(path).ok());
    ASSERT_TRUE(file.Write("new").ok());
  }
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileReplacement, AGivenTemporaryFileMustBeNew) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "old"), temp = dir.Write("t.tmp", "someone else's");
  FileReplacement file;
  EXPECT_EQ(file.Begin(path, {.tempPath = temp}).Description(), "File exists");
  EXPECT_EQ(ReadFile(temp), "someone else's");
  FileReplacement other;
  ASSERT_TRUE(other.Begin(path, {.tempPath = dir / "u.tmp"}).ok());
  ASSERT_TRUE(other.Write("new").ok());
  ASSERT_TRUE(other.Commit().ok());
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_FALSE(testing::Exists(dir / "u.tmp"));
  EXPECT_EQ(other.Target(), path);
}

}  // namespace
}  // namespace nudax
