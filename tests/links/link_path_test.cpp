// The one spelling of a link's file: dot segments removed and separators folded, as a browser
// resolves an address.
#include <gtest/gtest.h>

#include "links/LinkLookup.h"
#include "links/LinkPath.h"

namespace nudax {
namespace {

TEST(LinkPath, DotSegmentsGoAndSeparatorsFoldAsABrowserResolvesAnAddress) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"/w/tutorial/../bugs.html", "/w/bugs.html"},
      {"/w/./a.htm", "/w/a.htm"},
      {"/w//a.htm", "/w/a.htm"},
      {"//w///a.htm", "/w/a.htm"},
      {"/w/a/b/../../c.htm", "/w/c.htm"},
      {"/../a.htm", "/a.htm"},  // no higher than the root
      {"/w/a/..", "/w/"},       // a folder stays a folder
      {"/w/a/.", "/w/a/"},
      {"/w/a/", "/w/a/"},
      {"/", "/"},
      {"/..", "/"},
      {"/w/a.htm#../x", "/w/a.htm#../x"},  // the part after "#" or "?" stays as written
      {"/w/../a.htm?q=./b", "/a.htm?q=./b"},
      {"/w/..a/.b/...", "/w/..a/.b/..."},  // names that only begin with dots are names
      {"a/../../b", "../b"},               // above a relative start: kept
      {"./a", "a"},
      {"", ""},
  };
  for (const auto& k : cases) EXPECT_EQ(ResolvedLinkPath(k.in), k.out) << k.in;
}

TEST(LinkPath, EveryWayOfWritingALinkToAFileGivesTheSameJoinedPath) {
  const LinkLookup fromTutorial("/w/tutorial/index.html"), fromTop("/w/index.html");
  EXPECT_EQ(fromTutorial.Joined("../bugs.html"), "/w/bugs.html");
  EXPECT_EQ(fromTop.Joined("bugs.html"), "/w/bugs.html");
  EXPECT_EQ(fromTop.Joined("./tutorial/../bugs.html"), "/w/bugs.html");
  EXPECT_EQ(fromTop.Joined("/w//bugs.html"), "/w/bugs.html");
}

}  // namespace
}  // namespace nudax
