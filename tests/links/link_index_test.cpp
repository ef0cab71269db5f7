// What links here: the link index of a folder of pages, against what a click on each link opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LifecycleCommands.h"
#include "files/FileCommands.h"
#include "files/FileSteps.h"
#include "links/LinkCommands.h"
#include "links/LinkIndex.h"
#include "links/WhatLinksHere.h"
#include "platform/CanonicalPath.h"
#include "support/FakeHost.h"
#include "support/PageFolder.h"

namespace nudax {
namespace {

using test_support::PageFolder;

std::vector<std::string> Sources(const std::vector<BackLink>& links) {
  std::vector<std::string> s;
  for (const BackLink& l : links) s.push_back(l.source);
  std::sort(s.begin(), s.end());
  return s;
}

class Index : public ::testing::Test {
 protected:
  PageFolder p;
  LinkIndex index;
  std::atomic<bool> stop{false};
  std::string root() { return p.dir.path() + "/"; }
};

TEST_F(Index, FindsTheLinksWhoseClickOpensAFile) {
  index.Build(p.dir.path(), stop);
  EXPECT_TRUE(index.complete());
  // notes.htm: from the index (with a "#day2" part), the page in the subfolder ("../notes.htm") and
  // the page whose name holds '"'; not from the hidden folder, the binary file or the FIFO.
  EXPECT_EQ(Sources(index.LinksTo(p.notes, root())), (std::vector<std::string>{p.index, p.quoted, p.sub}));
  EXPECT_EQ(Sources(index.LinksTo(p.index, root())), (std::vector<std::string>{p.notes, p.sub}));
  // A name written with %XX escapes leads to the file as a click finds it.
  EXPECT_EQ(Sources(index.LinksTo(p.quoted, root())), (std::vector<std::string>{p.index}));
  EXPECT_TRUE(index.LinksTo(p.text, root()).empty());
  // Within a subfolder only its own files count.
  EXPECT_EQ(Sources(index.LinksTo(p.notes, p.dir / "sub/")), (std::vector<std::string>{p.sub}));
  const std::vector<BackLink> fromIndex = index.LinksTo(p.sub, root());
  ASSERT_EQ(fromIndex.size(), 1u);
  EXPECT_EQ(fromIndex[0].line, 3);
  const std::string page = test_support::ReadFile(p.index);
  EXPECT_EQ(page.substr(static_cast<std::size_t>(fromIndex[0].offset), static_cast<std::size_t>(fromIndex[0].length)),
            "<a href=\"sub/deep.htm\">Deep</a>");
}

TEST_F(Index, EveryBackLinkIsALinkWhoseClickOpensTheFile) {
  index.Build(p.dir.path(), stop);
  for (const std::string& target : {p.index, p.notes, p.quoted, p.sub}) {
    for (const BackLink& l : index.LinksTo(target, root())) {
      test_support::Fixture f;
      OpenPathList(f.c, {l.source});
      f.host.ed.SetSelStart(l.offset + 1);
      EditorMouseUp(f.c);
      FollowLink(f.c);
      EXPECT_EQ(CanonicalPath(f.c.st.shownPath), CanonicalPath(target)) << l.source << " at " << l.offset;
    }
  }
}

TEST_F(Index, AFileWrittenAgainIsReadAgainAndOneGoneLeaves) {
  index.Build(p.dir.path(), stop);
  p.dir.Write("plain.txt", "now <a href=\"notes.htm\">notes</a>");
  index.Refresh(p.text);
  EXPECT_EQ(Sources(index.LinksTo(p.notes, root())), (std::vector<std::string>{p.index, p.text, p.quoted, p.sub}));
  std::filesystem::remove(p.quoted);
  index.Refresh(p.quoted);
  EXPECT_EQ(Sources(index.LinksTo(p.notes, root())), (std::vector<std::string>{p.index, p.text, p.sub}));
  // A file replaced by a save keeps its links: files are told by name, not by the disk's number.
  test_support::Fixture f;
  OpenPathList(f.c, {p.notes});
  ASSERT_TRUE(SaveText(f.c, p.notes));
  EXPECT_EQ(Sources(index.LinksTo(p.notes, root())), (std::vector<std::string>{p.index, p.text, p.sub}));
  index.Refresh("/elsewhere/a.htm");  // outside the root: nothing
  EXPECT_EQ(index.files(), 7u);
}

TEST_F(Index, ItsBoundAndAStopLeaveItIncomplete) {
  index.Build(p.dir.path(), stop, 3);
  EXPECT_FALSE(index.complete());
  EXPECT_EQ(index.files(), 3u);
  stop = true;
  index.Build(p.dir.path(), stop);
  EXPECT_FALSE(index.complete());
  EXPECT_TRUE(index.LinksTo(p.notes, root()).empty());
}

TEST(WhatLinksHere, AsksForTheShownFilesFolderAndSaysWhenNoneLinks) {
  PageFolder p;
  test_support::FakeHost host;
  Context c(host);
  WhatLinksHere(c);
  EXPECT_EQ(host.status, "No filename available");
  OpenPathList(c, {p.notes});
  WhatLinksHere(c);
  ASSERT_EQ(host.backLinksAsked.size(), 1u);
  EXPECT_EQ(host.backLinksAsked[0], std::make_pair(p.notes, p.dir.path() + "/"));
  ReportBackLinks(c, p.text, 0, true, 7);
  EXPECT_EQ(host.status, "No file links to \"" + p.text + "\"");
  ReportBackLinks(c, p.notes, 3, false, 100000);
  EXPECT_EQ(host.status, "The links are incomplete: only the first 100000 files were read");
  ReportBackLinks(c, p.notes, 3, true, 7);
  EXPECT_EQ(host.status, "");
}

}  // namespace
}  // namespace nudax
