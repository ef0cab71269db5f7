// Which file a link target names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "links/LinkLookup.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using testing::TempDir;

TEST(LinkLookup, PercentDecodingTakesOnlyWholeEscapes) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"my%20notes", "my notes"}, {"%41%62", "Ab"}, {"%2f%2F", "//"}, {"100%", "100%"},
               {"%4", "%4"},               {"%zz%g1", "%zz%g1"}, {"%%41", "%A"}, {"", ""}};
  for (auto k : cases) EXPECT_EQ(PercentDecoded(k.in), k.out) << k.in;
}

TEST(LinkLookup, TheFormsToTryInOrder) {
  using V = std::vector<std::string>;
  const LinkLookup lookup("/w/index.htm");
  struct Case {
    std::string target;
    V forms;
  } cases[] = {
      {"a.htm", V{"/w/a.htm"}},
      {"/x/a.htm", V{"/x/a.htm"}},
      {"sub/../b.htm", V{"/w/sub/../b.htm"}},
      {"p.html#s", V{"/w/p.html#s", "/w/p.html"}},
      {"p.html?q=1#s", V{"/w/p.html?q=1#s", "/w/p.html"}},
      {"my%20n.html#f", V{"/w/my%20n.html#f", "/w/my%20n.html", "/w/my n.html"}},
      {"my%20n.html", V{"/w/my%20n.html", "/w/my n.html"}},
      {"100%", V{"/w/100%"}},
      {"#top", V{"/w/#top", "/w/index.htm"}},
      {"", V{""}},
  };
  for (const auto& k : cases) EXPECT_EQ(lookup.Forms(k.target), k.forms) << k.target;
  EXPECT_EQ(LinkLookup("/index.htm").Joined("a.htm"), "/a.htm");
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
      {file, true},           {dir / "to-file", true},   {dir / "folder", false}, {dir / "to-folder", false},
      {dir / "dangling", false}, {dir / "gone", false},  {dir / "folder/", false}, {dir.path() + "/./a.htm", true},
      {dir / "folder/../a.htm", true}, {"", false},      {std::string("a\0b", 3), false},
  };
  FileFinder finder;
  for (const auto& k : cases) EXPECT_EQ(finder.IsOrdinaryFile(k.path), k.ordinary) << k.path;
}

TEST(LinkLookup, TheFirstFormThatIsAFileIsOpened) {
  TempDir dir;
  const std::string page = dir.Write("page.html", "p"), odd = dir.Write("odd#1.htm", "o");
  const LinkLookup lookup(dir / "index.htm");
  FileFinder finder;
  EXPECT_EQ(lookup.FileToOpen("page.html#x", finder), page);
  EXPECT_EQ(lookup.FileToOpen("odd#1.htm", finder), odd);
  EXPECT_EQ(lookup.FileToOpen("gone.htm#x", finder), dir / "gone.htm#x");  // as written when none is
}

}  // namespace
}  // namespace nudax
