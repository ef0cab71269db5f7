// What the platform decides: which names are one file, what a failure is called, which paths are
// absolute and how a link to a local file is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/Status.h"
#include "links/AnchorScan.h"
#include "links/LinkLookup.h"
#include "links/LinkMarkup.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "support/PlatformNames.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::TempDir;

std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// A link to another spelling of an existing file's name is alive exactly where the system takes
// that spelling for the file, so Delete Dead Links never deletes a working link on Windows.
TEST(PlatformRules, LinksFindTheirFilesByTheSystemsOwnNameRules) {
  TempDir dir;
  dir.Write("a.htm", "<p>");
  const bool same = test_support::NamesIgnoreCaseAndTrailingDots();
  const struct {
    const char* target;
    bool present;
  } cases[] = {{"a.htm", true}, {"A.HTM", same}, {"a.htm.", same}, {"*.HTM", same}, {"A.*", same}, {"b.htm", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.target);
    FileFinder finder;
    const LinkLookup lookup(dir / "index.htm");
    EXPECT_EQ(lookup.Present(k.target, finder), k.present);
    if (std::string(k.target).find('*') == std::string::npos)
      EXPECT_EQ(finder.IsOrdinaryFile(lookup.Joined(k.target)), k.present);
  }
}

// The system's own words for each failure: a full disk is no "printer out of paper".
TEST(PlatformRules, FailuresAreDescribedInTheSystemsOwnWords) {
  const std::string full = Status::Failed(test_support::DiskFullError()).Description();
  EXPECT_TRUE(full.find("space") != std::string::npos || full.find("full") != std::string::npos) << full;
  TempDir dir;
  FileInfo info;
  const std::string missing = Stat(dir / "none", info).Description();
  const bool named = missing == "No such file or directory" ||
                     missing.find("cannot find the file") != std::string::npos || missing == "File not found";
  EXPECT_TRUE(named) << missing;
}

// A link to a local file is written as "file:///" and the absolute path, and read back as that path,
// whose root (a drive letter on Windows) keeps it from being joined to the page's folder.
TEST(PlatformRules, LinksToLocalFilesAreWrittenAndReadAsFileUrls) {
  const std::string path = WorkingFolder() + "notes.htm";
  ASSERT_TRUE(IsAbsolutePath(path)) << path;
  const std::string markup = LinkMarkup(path);
  ASSERT_EQ(markup.rfind("<A HREF=\"file:///", 0), 0u) << markup;
  AnchorScan scan(markup);
  const auto anchor = scan.Next();
  ASSERT_TRUE(anchor.has_value()) << markup;
  EXPECT_FALSE(IsWebTarget(anchor->target));
  EXPECT_EQ(Slashed(std::string(anchor->target)), Slashed(path));
  EXPECT_EQ(LinkLookup("pages/index.htm").Joined(anchor->target), std::string(anchor->target));
}

}  // namespace
}  // namespace nudax
