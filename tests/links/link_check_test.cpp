// What a link leads to, against Delete Dead Links' own decisions on a folder of real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "links/AnchorScan.h"
#include "links/LinkCheck.h"
#include "links/LinkChecker.h"
#include "links/LinkCommands.h"
#include "links/Told.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Fixture;
using test_support::TempDir;
using test_support::Told;

// dir/b.htm, and in dir/sub: the page, a.htm, "my notes.htm", a dot file and a folder.
struct Pages {
  TempDir dir;
  std::string page;
  Pages() {
    std::filesystem::create_directories(dir / "sub/folder");
    page = dir.Write("sub/page.htm", "x");
    for (const char* name : {"sub/a.htm", "sub/my notes.htm", "sub/.hidden", "b.htm"}) dir.Write(name, "x");
  }
};

std::string Page(const std::string& href) { return "<a href=\"" + href + "\">words</a>"; }

// Whether Delete Dead Links asks about the one link of a page.
bool DeleteDeadLinksAsks(const std::string& shown, const std::string& pageText) {
  Fixture f;
  f.c.st.shownPath = shown;
  f.host.ed.SetText(pageText);
  f.host.answers = {Answer::No};
  DeleteDeadLinks(f.c);
  return !f.host.boxes.empty();
}

struct Case {
  std::string href;  // as written in the page
  LinkKind kind;
  std::string where;  // beside the page's folder unless it starts with '/' or is a web address
};

TEST(LinkCheck, TellsWhatALinkLeadsToByDeleteDeadLinksOwnRule) {
  Pages p;
  const std::string sub = p.dir / "sub/";
  const Case cases[] = {
      {"a.htm", LinkKind::File, "a.htm"},
      // one spelling of each file, as a browser resolves the address
      {"./a.htm", LinkKind::File, "a.htm"},
      {"../b.htm", LinkKind::File, p.dir / "b.htm"},
      {"..//sub/./a.htm", LinkKind::File, "a.htm"},
      {"folder/../a.htm", LinkKind::File, "a.htm"},
      {"../sub/../gone.htm", LinkKind::Dead, p.dir / "gone.htm"},
      {"a.htm#part", LinkKind::File, "a.htm"},
      {"a.htm?x=1", LinkKind::File, "a.htm"},
      {"my%20notes.htm", LinkKind::File, "my notes.htm"},
      {"my notes.htm", LinkKind::File, "my notes.htm"},
      {"#part", LinkKind::File, p.page},   // a link within the page
      {"", LinkKind::File, p.page},        // the page itself too
      {"*.htm", LinkKind::File, "*.htm"},  // a wildcard that lists a file: present, opens as written
      {"z*.htm", LinkKind::Dead, "z*.htm"},
      {"folder", LinkKind::Dead, "folder"},
      {".hidden", LinkKind::Dead, ".hidden"},
      {"missing.htm", LinkKind::Dead, "missing.htm"},
      {"missing.htm#part", LinkKind::Dead, "missing.htm#part"},
      {"my%2", LinkKind::Dead, "my%2"},
      {"http://example.org/a.htm", LinkKind::Web, "http://example.org/a.htm"},
      {"HTTPS://example.org", LinkKind::Web, "HTTPS://example.org"},
      {"mailto:me@example.org", LinkKind::Web, "mailto:me@example.org"},
      {"file://" + (p.dir / "b.htm"), LinkKind::File, p.dir / "b.htm"},
      {"file://" + (p.dir / "gone.htm"), LinkKind::Dead, p.dir / "gone.htm"},
  };
  for (const Case& k : cases) {
    const std::string text = Page(k.href);
    AnchorScan scan(text);
    const auto anchor = scan.Next();
    ASSERT_TRUE(anchor) << k.href;
    FileFinder finder;
    const LinkTarget t = CheckedTarget(LinkLookup(p.page), anchor->target, finder);
    EXPECT_EQ(t.kind, k.kind) << k.href;
    const bool absolute = k.where.front() == '/' || k.kind == LinkKind::Web;
    EXPECT_EQ(t.where, absolute ? k.where : sub + k.where) << k.href;
    if (k.kind != LinkKind::Web) {
      EXPECT_EQ(DeleteDeadLinksAsks(p.page, text), k.kind == LinkKind::Dead) << k.href;
    }
    // The program's checker tells the same once it has asked the disk; before, a file target is File.
    LinkChecker::Options quick;
    quick.settle = std::chrono::milliseconds(0);
    LinkChecker checker(quick);
    Told told(checker);
    const LinkTarget first = checker.TargetOf(p.page, anchor->target);
    EXPECT_EQ(first.kind, k.kind == LinkKind::Web ? LinkKind::Web : LinkKind::File) << k.href;
    ASSERT_TRUE(told.Settle());
    const LinkTarget later = checker.TargetOf(p.page, anchor->target);
    EXPECT_EQ(later.kind, k.kind) << k.href;
    EXPECT_EQ(later.where, t.where) << k.href;
    // A file followed in this run is Visited; a dead link stays dead, a web link a web link.
    checker.MarkVisited(t.where);
    EXPECT_EQ(checker.TargetOf(p.page, anchor->target).kind, k.kind == LinkKind::File ? LinkKind::Visited : k.kind)
        << k.href;
  }
}

}  // namespace
}  // namespace nudax
