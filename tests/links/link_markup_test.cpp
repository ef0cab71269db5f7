// The name a link is made to: a trailing dot stays unless only the name without it is a file.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "links/LinkMarkup.h"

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

}  // namespace
}  // namespace nudax
