// The file-system seam: path parts, wildcards taken literally but for '*' and '?' in the last part,
// reading ordinary files only, in pieces, and a replacement that leaves nothing behind unless it is
// committed, keeps links and owners, and moves only its own temporary file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/SystemCalls.h"
#include "platform/posix/Fd.h"
#include "support/FileSupport.h"
#include "support/HardLinks.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::ReadFile;
using test_support::TempDir;

// The folder keeps its trailing separator, so folder plus name gives the path back. Only the last
// part decides whether a name is hidden: ".x/a" is not, though its folder starts with a dot.
TEST(Path, SplitsAtTheLastSeparator) {
  struct Case {
    std::string path, folder, name;
    bool hidden;
  } cases[] = {
      {"/home/u/a.txt", "/home/u/", "a.txt", false},
      {"/a.txt", "/", "a.txt", false},
      {"a.txt", "", "a.txt", false},
      {"/home/u/", "/home/u/", "", false},
      {"/w/.profile", "/w/", ".profile", true},
      {".x/a", ".x/", "a", false},
      {"", "", "", false},
  };
  for (const auto& k : cases) {
    const PathParts parts = SplitPath(k.path);
    EXPECT_EQ(parts.folder, k.folder) << k.path;
    EXPECT_EQ(parts.name, k.name) << k.path;
    EXPECT_EQ(IsHiddenName(k.path), k.hidden) << k.path;
  }
  // A separator is added only where the folder does not end in one. An empty folder joins as the
  // root, so splitting "a.txt" and joining the parts again would give "/a.txt".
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
  // Read as a set of characters, "[a]1.htm" would find a1.htm; the empty result shows that
  // brackets stand for themselves.
  EXPECT_EQ(MatchWildcards(dir / "[a]1.htm"), V{});
  EXPECT_EQ(MatchWildcards(dir / "b\\c.htm"), V{dir / "b\\c.htm"});
  // The explicit length 3 keeps the zero byte and the star in the pattern; built from the literal
  // alone, the string would end after "a". No file name can hold a zero byte, so nothing may
  // match.
  EXPECT_EQ(MatchWildcards(dir / std::string("a\0*", 3)), V{});
}

TEST(FileSystem, ListsAFolderWithTheKindOfEachEntry) {
  TempDir dir;
  dir.Write("f", "x");
  std::filesystem::create_directory(dir / "d");
  std::filesystem::create_symlink(dir / "f", dir / "l");
  std::map<std::string, FileKind> kinds;
  ASSERT_TRUE(
      ListFolder(dir.path(), [&](std::string_view name, FileKind kind) { kinds[std::string(name)] = kind; }).ok());
  EXPECT_EQ(kinds.at("d"), FileKind::Folder);
  // The link points to an ordinary file, yet it is listed as a link: the listing does not follow
  // it.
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
  // n starts at 1 only to enter the loop; each Read then sets it to the bytes it got, and 0 means
  // the end. Five bytes through a buffer of two need at least three reads that bring data, and the
  // append must use n because a short piece leaves old bytes in the buffer.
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
    // The inner scope destroys the replacement without a Commit, which has to discard what was
    // written. The count of one entry afterwards shows that no temporary file stayed beside a.txt.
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
  // Begin must fail on an existing temporary path instead of emptying that file, so the other
  // contents are still there afterwards.
  const Status taken = file.Begin(path, {.tempPath = temp});
  EXPECT_EQ(taken.error(), EEXIST);
  // Which file could not be made, and where.
  EXPECT_EQ(taken.Description(), "Cannot create \"t.tmp\" in \"" + dir.path() + "/\": File exists");
  EXPECT_EQ(ReadFile(temp), "someone else's");
  FileReplacement other;
  ASSERT_TRUE(other.Begin(path, {.tempPath = dir / "u.tmp"}).ok());
  ASSERT_TRUE(other.Write("new").ok());
  ASSERT_TRUE(other.Commit().ok());
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_FALSE(test_support::Exists(dir / "u.tmp"));
  EXPECT_EQ(other.Target(), path);
}

}  // namespace
}  // namespace nudax

namespace nudax {
namespace {

using test_support::ReadFile;
using test_support::TempDir;

// The word struct is needed because the function stat hides the type of the same name. The result
// starts zeroed, so a path that cannot be read gives zeros.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

// Writes bytes over path through a replacement; gives the commit's status (or Begin's).
Status Replace(const std::string& path, std::string_view bytes, FileReplacement::Options options = {}) {
  FileReplacement file;
  // This overwrites any size the caller set. Without a temporary path the byte count is passed,
  // because writing in place has to reserve the space before it touches the old contents; with
  // one, -1 is passed.
  options.size = options.tempPath.empty() ? static_cast<std::int64_t>(bytes.size()) : -1;
  // The first failing step decides the status. Returning early destroys the replacement
  // uncommitted.
  if (Status s = file.Begin(path, options); !s.ok()) return s;
  if (Status s = file.Write(bytes); !s.ok()) return s;
  return file.Commit();
}

// A star may stand for nothing, as in "**x" against "x", but a leading dot has to be written out:
// "*" does not match ".hidden", while ".*" does. The row of twenty letters has no "b", so a
// matcher must give up after trying the ways to place its stars.
TEST(WildcardMatch, StarAndQuestionMarkWithinOneName) {
  struct Case {
    const char *pattern, *name;
    bool match;
  } cases[] = {
      {"*", "a.htm", true},       {"*.htm", "a.htm", true},
      {"*.htm", "a.html", false}, {"a?c", "abc", true},
      {"a?c", "ac", false},       {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaa", false},
      {"a*b*c", "axxbyyc", true}, {"*", ".hidden", false},
      {".*", ".hidden", true},    {"", "", true},
      {"abc", "abd", false},      {"**x", "x", true},
  };
  for (const auto& k : cases) EXPECT_EQ(WildcardMatch(k.pattern, k.name), k.match) << k.pattern << " / " << k.name;
}

TEST(FileSystem, WildcardsInAFolderPartStandForThemselves) {
  TempDir dir;
  std::filesystem::create_directories(dir / "sub");
  std::filesystem::create_directories(dir / "*");
  dir.Write("sub/a.htm", "x");
  dir.Write("*/b.htm", "x");
  using V = std::vector<std::string>;
  EXPECT_EQ(MatchWildcards(dir / "*/a.htm"), V{});  // "sub" is not searched
  EXPECT_EQ(MatchWildcards(dir / "*/b.htm"), V{dir / "*/b.htm"});
  // As a wildcard "s?b" would fit the folder "sub"; taken literally it names no folder, so the
  // result is empty.
  EXPECT_EQ(MatchWildcards(dir / "s?b/*.htm"), V{});
  EXPECT_EQ(MatchWildcards(dir / "sub/*.htm"), V{dir / "sub/a.htm"});
}

// A pipe without a writer, a device and a socket-like name are refused before anything could wait.
TEST(FileReader, RefusesWhatIsNoOrdinaryFileWithoutWaiting) {
  TempDir dir;
  const std::string fifo = dir / "fifo";
  // An ordinary open of a pipe for reading blocks until a writer comes, so a reader that did not
  // guard against this would hang the test here. The link to the pipe must be refused for what it
  // points to, and /dev/zero would never reach an end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(fifo, dir / "to-fifo");
  for (const std::string& path : {fifo, dir / "to-fifo", std::string("/dev/null"), std::string("/dev/zero")}) {
    FileReader reader;
    EXPECT_EQ(reader.Open(path).Description(), "Not a regular file") << path;
  }
  FileReplacement over;
  // A size is given so that the refusal can only come from the kind of file, not from a missing
  // size.
  EXPECT_EQ(over.Begin(fifo, {.tempPath = {}, .size = 1}).Description(), "Not a regular file");
}

// Both names share one inode. Moving a new file onto a.txt would leave b.txt with the old
// contents, so the inode must stay the same and the link count must stay 2. The new texts are
// shorter than the old one, so the file also has to be cut to its new length.
TEST(FileReplacement, KeepsEveryHardLinkByWritingInPlace) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "the old, longer contents"), other = dir / "b.txt";
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  FileInfo before, after;
  ASSERT_TRUE(Stat(path, before).ok());
  for (const bool throughTemp : {false, true}) {
    SCOPED_TRACE(throughTemp ? "from a given temporary file" : "beside");
    const std::string text = throughTemp ? "second" : "first";
    FileReplacement::Options options;
    if (throughTemp) options.tempPath = dir / "t.tmp";
    ASSERT_TRUE(Replace(path, text, options).ok());
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_EQ(ReadFile(other), text);
    ASSERT_TRUE(Stat(path, after).ok());
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.device, before.device);
    EXPECT_EQ(test_support::HardLinkCount(path), 2u);
    EXPECT_EQ(test_support::Listing(dir.path()), "a.txt;b.txt;");
  }
}

TEST(FileReplacement, InPlaceAFullDiskOrSizeLimitFailsBeforeTheOldContentsAreTouched) {
  TempDir dir;
  const std::string old = "the old contents";
  const std::string path = dir.Write("a.txt", old);
  ASSERT_EQ(::link(path.c_str(), (dir / "b.txt").c_str()), 0);
  // Passing the size limit raises SIGXFSZ, which by default ends the process; ignored, the call
  // fails with an error instead.
  auto handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges. The 64 KiB asked
  // for below exceed these 4096 bytes, and Begin must already fail, before any Write.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  FileReplacement file;
  const Status s = file.Begin(path, {.tempPath = {}, .size = 64 * 1024});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(s.Description(), "File too large");
  EXPECT_EQ(ReadFile(path), old);
  // Without the size to reserve there is no safe way to write in place.
  FileReplacement unsized;
  EXPECT_FALSE(unsized.Begin(path).ok());
  EXPECT_EQ(ReadFile(path), old);
}

TEST(FileReplacement, AFileInAFolderWeMayNotWriteIsWrittenInPlace) {
  TempDir dir;
  const std::string folder = dir / "ro";
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/a.txt";
  { std::ofstream(path) << "old"; }
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.c_str(), 0555);
  test_support::OpenToAll(dir.path());
  Status s;
  {
    // Root passes over permission bits, so the save runs as another user. That user cannot create
    // a file in a folder of mode 0555 but may write the file itself, which has mode 0666. The
    // scope ends before the folder's mode is put back.
    test_support::AsUnprivileged nobody;
    if (!nobody.ok()) GTEST_SKIP() << "cannot give up root for the permission checks";
    s = Replace(path, "new text");
  }
  ::chmod(folder.c_str(), 0755);
  EXPECT_TRUE(s.ok()) << s.Description();
  EXPECT_EQ(ReadFile(path), "new text");
  EXPECT_EQ(test_support::Listing(folder), "a.txt;");
}

// A group-writable file of another owner, saved by a member of its group, keeps owner and group.
TEST(FileReplacement, AnotherOwnersFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file another owner needs root";
  TempDir dir;
  test_support::OpenToAll(dir.path());
  const std::string path = dir.Write("a.txt", "old");
  // The file belongs to root, and the unprivileged user can write it only through the group, by
  // mode 0664.
  ASSERT_EQ(::chown(path.c_str(), 0, test_support::kNobodyGroup), 0);
  ::chmod(path.c_str(), 0664);
  // A new file would belong to the user who saves, who could not give it back to root. Keeping the
  // owner therefore means writing into the same inode, which is compared at the end.
  const ino_t inode = StatOf(path).st_ino;
  Status s;
  {
    test_support::AsUnprivileged nobody;
    if (!nobody.ok()) GTEST_SKIP() << "cannot give up root";
    s = Replace(path, "new");
  }
  EXPECT_TRUE(s.ok()) << s.Description();
  EXPECT_EQ(ReadFile(path), "new");
  const struct stat st = StatOf(path);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, test_support::kNobodyGroup);
  // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(st.st_ino, inode);
}

// Another program's file that took the temporary name meanwhile is never moved onto the target,
// nor removed.
TEST(FileReplacement, OnlyTheTemporaryFileItMadeIsMoved) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "mine"), temp = dir / "t.tmp";
  FileReplacement file;
  ASSERT_TRUE(file.Begin(path, {.tempPath = temp}).ok());
  ASSERT_TRUE(file.Write("converted").ok());
  // The replacement still holds its own file open, but the name now leads to a different one.
  // Commit has to notice this before it moves anything by name.
  ASSERT_EQ(::unlink(temp.c_str()), 0);
  dir.Write("t.tmp", "another program's");
  const Status s = file.Commit();
  EXPECT_EQ(s.Description(), "Temporary file \"t.tmp\" was replaced by another program; the file was left as it was");
  EXPECT_EQ(ReadFile(path), "mine");
  EXPECT_EQ(ReadFile(temp), "another program's");
}

// The file moved onto the target is the one written, also when another program takes the temporary
// file's name between the check that the name is still ours and the move; that program's file stays.
TEST(FileReplacement, MovesTheFileItWroteWhenItsNameIsTakenAtTheLastMoment) {
  // The temporary file lives in a folder of its own, so the two listings at the end show
  // separately what was moved and what stayed.
  TempDir dir, work;
  const std::string path = dir.Write("a.txt", "old"), temp = work / "t.tmp";
  platform::ScopedSystemCalls restore;
  platform::Calls().rename = [&](platform::OpenFile file, const std::string& from, const std::string& to) {
    const std::string other = work.Write("other", "another program's");
    EXPECT_EQ(::rename(other.c_str(), temp.c_str()), 0);
    return platform::RealCalls().rename(file, from, to);
  };
  FileReplacement file;
  ASSERT_TRUE(file.Begin(path, {.tempPath = temp}).ok());
  ASSERT_TRUE(file.Write("converted").ok());
  const Status s = file.Commit();
  EXPECT_TRUE(s.ok()) << s.Description();
  EXPECT_EQ(ReadFile(path), "converted");
  EXPECT_EQ(ReadFile(temp), "another program's");
  EXPECT_EQ(test_support::Listing(dir.path()), "a.txt;");
  EXPECT_EQ(test_support::Listing(work.path()), "t.tmp;");
}

// A hidden copy beside the target left by a killed editor goes at the next replacement; one that a
// running editor holds, and the copies of other files, stay.
TEST(FileReplacement, RemovesOnlyStaleCopiesOfItsOwnTarget) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "old");
  dir.Write(".a.txt.nudax-AbC123", "left by a killed save");
  dir.Write(".b.txt.nudax-AbC123", "another file's");
  const std::string held = dir.Write(".a.txt.nudax-Held00", "being written");
  // A lock taken with flock belongs to this open file, so it also conflicts with an attempt from
  // the same process through another open. It lasts until holder closes at the end of the test,
  // and it is what sets this copy apart from the stale one.
  posix::Fd holder(::open(held.c_str(), O_RDONLY));
  ASSERT_EQ(::flock(holder.get(), LOCK_EX), 0);
  ASSERT_TRUE(Replace(path, "new").ok());
  EXPECT_EQ(ReadFile(path), "new");
  // Of the three copies only the unlocked one of a.txt is gone, and the save left none of its own.
  EXPECT_EQ(test_support::Listing(dir.path()), ".a.txt.nudax-Held00;.b.txt.nudax-AbC123;a.txt;");
}

}  // namespace
}  // namespace nudax
