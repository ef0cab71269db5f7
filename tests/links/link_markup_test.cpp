// The name a link is made to: a trailing dot stays unless only the name without it is a file; and
// the link written so that the scan reads that very name back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "links/AnchorScan.h"
#include "links/LinkLookup.h"
#include "links/LinkMarkup.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

TEST(LinkedPath, DropsATrailingDotOnlyWhereOnlyTheNameWithoutItExists) {
  const std::set<std::string> files = {"/d/notes.", "/d/plain", "/d/both", "/d/both.", "/d/two.", "/d/"};
  const auto exists = [&](const std::string& name) { return files.count(name) > 0; };
  struct Case {
    const char* path;
    const char* linked;
  } cases[] = {
      {"/d/notes.", "/d/notes."},
      {"/d/plain.", "/d/plain"},
      {"/d/both.", "/d/both."},
      {"/d/neither.", "/d/neither."},
      {"/d/two..", "/d/two."},
      {"/d/two...", "/d/two..."},
      {"/d/a.htm", "/d/a.htm"},
      {"/d/.", "/d/."},
      {".", "."},
      {"", ""},
  };
  for (const auto& k : cases) EXPECT_EQ(LinkedPath(k.path, exists), k.linked) << k.path;
  EXPECT_EQ(LinksMarkup({"/d/plain.", "/d/notes."}, exists), LinkMarkup("/d/plain") + LinkMarkup("/d/notes."));
}

TEST(LinkMarkup, ANameWithAQuoteOrAnEscapeIsReadBackAsItself) {
  test_support::TempDir dir;
  const struct {
    const char* name;
    const char* target;  // as written after "file://" and the folder
  } cases[] = {
      {"q\"uote.htm", "q%22uote.htm"},  {"100%41.htm", "100%2541.htm"},  // "%41" would be read as "A"
      {"50%.htm", "50%.htm"},                                            // no escape follows: written as it is
      {"%4g.htm", "%4g.htm"},           {"a\"b#c.htm", "a%22b#c.htm"},   // with a '#', which is a name's part here
      {"my notes.htm", "my notes.htm"}, {"caf\xE9.htm", "caf\xE9.htm"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string path = dir.Write(k.name, "x");
    const std::string markup = LinkMarkup(path);
    EXPECT_EQ(markup, "<A HREF=\"file://" + dir.path() + "/" + k.target + "\">" + path + "</A><BR>\r\n");
    AnchorScan scan(markup);
    const auto anchor = scan.Next();
    ASSERT_TRUE(anchor);
    const LinkLookup lookup(dir / "index.htm");
    FileFinder finder;
    EXPECT_EQ(lookup.FileToOpen(anchor->target, finder), path);
    EXPECT_TRUE(lookup.Present(anchor->target, finder));
  }
}

}  // namespace
}  // namespace nudax
