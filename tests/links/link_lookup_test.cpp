// Which file a link target names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "links/LinkLookup.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::TempDir;

TEST(LinkLookup, PercentDecodingTakesOnlyWholeEscapes) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"my%20notes", "my notes"}, {"%41%62", "Ab"}, {"%2f%2F", "//"}, {"100%", "100%"}, {"%4", "%4"},
               {"%zz%g1", "%zz%g1"},       {"%%41", "%A"},   {"", ""}};
  for (auto k : cases) EXPECT_EQ(PercentDecoded(k.in), k.out) << k.in;
}

// Each form is tried in turn: as written, without its "#..." or "?..." part (the shown file itself
// when nothing is left), then percent-decoded. Which files exist decides the one opened.
TEST(LinkLookup, TheFirstFormThatIsAFileIsOpened) {
  TempDir dir;
  const LinkLookup lookup(dir / "index.htm");
  struct Case {
    std::vector<std::string> files;  // what the folder holds
    std::string target, opened;      // opened is relative to the folder
  } cases[] = {
      {{"a.htm"}, "a.htm", "a.htm"},
      {{"p.html"}, "p.html#s", "p.html"},
      {{"p.html#s", "p.html"}, "p.html#s", "p.html#s"},  // as written comes first
      {{"p.html"}, "p.html?q=1#s", "p.html"},
      {{"my n.html"}, "my%20n.html#f", "my n.html"},
      {{"my%20n.html", "my n.html"}, "my%20n.html", "my%20n.html"},
      {{"my n.html"}, "my%20n.html", "my n.html"},
      {{"index.htm"}, "#top", "index.htm"},  // a link within the page
      {{}, "gone.htm#x", "gone.htm#x"},      // as written when no form is a file
      {{"sub", "p.html"}, "sub/../p.html", "p.html"},
      {{"p.html"}, "gone/.././/p.html", "p.html"},  // resolved by its words, as a browser does
      {{"index.htm"}, "", "index.htm"},             // the page itself
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.target);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
    for (const auto& name : k.files) {
      if (name == "sub")
        std::filesystem::create_directory(dir / name);
      else
        dir.Write(name, "x");
    }
    FileFinder finder;
    EXPECT_EQ(lookup.FileToOpen(k.target, finder), dir / k.opened);
  }
  EXPECT_EQ(LinkLookup("/index.htm").Joined("a.htm"), "/a.htm");
  EXPECT_EQ(LinkLookup("/w/index.htm").Joined("/x/a.htm"), "/x/a.htm");
  EXPECT_EQ(LinkLookup("/w/index.htm").Joined(""), "");
}

TEST(LinkLookup, OnlyOrdinaryFilesAreFound) {
  TempDir dir;
  namespace fs = std::filesystem;
  const std::string file = dir.Write("a.htm", "a");
  fs::create_directory(dir / "folder");
  fs::create_symlink(file, dir / "to-file");
  fs::create_symlink(dir / "folder", dir / "to-folder");
  fs::create_symlink(dir / "gone", dir / "dangling");
  struct Case {
    std::string path;
    bool ordinary;
  } cases[] = {
      {file, true},
      {dir / "to-file", true},
      {dir / "folder", false},
      {dir / "to-folder", false},
      {dir / "dangling", false},
      {dir / "gone", false},
      {dir / "folder/", false},
      {dir.path() + "/./a.htm", true},
      {dir / "folder/../a.htm", true},
      {"", false},
      {std::string("a\0b", 3), false},
  };
  FileFinder finder;
  for (const auto& k : cases) EXPECT_EQ(finder.IsOrdinaryFile(k.path), k.ordinary) << k.path;
}

// Wildcards count in the last part only: a folder part is taken as written, so a pattern never
// walks the disk.
TEST(LinkLookup, WildcardsMatchWithinTheLastPartOnly) {
  TempDir dir;
  std::filesystem::create_directories(dir / "sub/deeper");
  dir.Write("sub/a.htm", "a");
  dir.Write("sub/deeper/b.htm", "b");
  dir.Write("sub/.hidden.htm", "h");
  std::filesystem::create_directory(dir / "sub/folder.htm");
  struct Case {
    std::string target;
    bool present;
  } cases[] = {
      {dir / "sub/*.htm", true},       {dir / "sub/?.htm", true},
      {dir / "sub/a*", true},          {dir / "*/a.htm", false},
      {dir / "s*/a.htm", false},       {dir / "*/*/b.htm", false},
      {dir / "sub/*/b.htm", false},    {dir / "sub/.h*", false},
      {dir / "sub/folder.h?m", false}, {"/*/*/*/*/*/*/*/nothere.htm", false},
  };
  const LinkLookup lookup(dir / "index.htm");
  FileFinder finder;
  for (const auto& k : cases) EXPECT_EQ(lookup.Present(k.target, finder), k.present) << k.target;
}

}  // namespace
}  // namespace nudax
