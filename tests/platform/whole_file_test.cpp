// The platform's whole-file read, for the searches across files, and the one name of a file, for the
// index of links: the same answers on every system, by each system's own calls.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/CanonicalPath.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/WholeFile.h"
#include "support/FileSupport.h"
#include "support/PlatformNames.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::TempDir;

TEST(WholeFile, ReadsEveryByteIntoTheBufferItIsGivenAndRefusesWhatIsNoOrdinaryFile) {
  TempDir dir;
  const std::string bytes = std::string("a\0b\r\nc\rd\n", 9) + std::string(1 << 20, 'x') + "end";
  const std::string big = dir.Write("big.bin", bytes), small = dir.Write("small.txt", "two"),
                    empty = dir.Write("empty.txt", "");
  std::filesystem::create_directory(dir / "folder");
  std::string buffer;
  ASSERT_TRUE(ReadWholeRegularFile(big, buffer).ok());
  EXPECT_TRUE(buffer == bytes);
  // The buffer of the last file is reused, and holds only the next one's bytes.
  for (const KnownKind kind : {KnownKind::Unknown, KnownKind::Regular}) {
    ASSERT_TRUE(ReadWholeRegularFile(small, buffer, kind).ok());
    EXPECT_EQ(buffer, "two");
    ASSERT_TRUE(ReadWholeRegularFile(empty, buffer, kind).ok());
    EXPECT_EQ(buffer, "");
  }
  struct Refusal {
    const char* what;
    std::string path;
    KnownKind kind;
    int error;
  };
  const Refusal refusals[] = {
      {"a folder", dir / "folder", KnownKind::Unknown, FolderStatus().error()},
      {"a folder a listing took for a file", dir / "folder", KnownKind::Regular, FolderStatus().error()},
      {"a name of nothing", dir / "missing.txt", KnownKind::Unknown, test_support::NotFoundError()},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    buffer = "left from before";
    const Status s = ReadWholeRegularFile(r.path, buffer, r.kind);
    EXPECT_EQ(s.error(), r.error) << s.Description();
  }
  // A pipe, where the system has them, is refused without waiting for a writer.
  const std::string fifo = dir / "pipe";
  if (::mkfifo(fifo.c_str(), 0600) == 0)
    for (const KnownKind kind : {KnownKind::Unknown, KnownKind::Regular})
      EXPECT_EQ(ReadWholeRegularFile(fifo, buffer, kind).error(), NotRegularFileStatus().error());
}

TEST(CanonicalPath, GivesTheOneFullNameOfAFileOrFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir / "sub");
  const std::string file = dir.Write("a.txt", "a");
  const std::string name = CanonicalPath(file);
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(IsAbsolutePath(name)) << name;
  EXPECT_EQ(std::count(name.begin(), name.end(), '\\'), 0) << "names are joined by '/' inside: " << name;
  EXPECT_EQ(SplitPath(name).name, "a.txt");
  EXPECT_EQ(CanonicalPath(dir / "sub/../a.txt"), name);
  EXPECT_EQ(CanonicalPath(dir / "./sub/.."), CanonicalPath(dir.path()));
  EXPECT_EQ(JoinPath(CanonicalPath(dir / "sub/.."), "a.txt"), name);
  {
    test_support::ScopedCwd cwd(dir / "sub");
    EXPECT_EQ(CanonicalPath("../a.txt"), name);
  }
  // Where names ignore case and a trailing dot, those spellings are the file's own name; elsewhere
  // they name nothing.
  for (const std::string& other : {dir / "A.TXT", dir / "a.txt."})
    EXPECT_EQ(CanonicalPath(other), test_support::NamesIgnoreCaseAndTrailingDots() ? name : "") << other;
  for (const std::string& nothing : {std::string(), dir / "missing.txt", std::string("a\0b", 3)})
    EXPECT_EQ(CanonicalPath(nothing), "") << nothing;
}

}  // namespace
}  // namespace nudax
