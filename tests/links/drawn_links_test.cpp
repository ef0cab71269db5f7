// What the view draws as a link against what a click follows, caret by caret on real-looking
// pages, and what each link is drawn as.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LifecycleCommands.h"
#include "files/FileCommands.h"
#include "links/LinkCommands.h"
#include "links/LinkMarkup.h"
#include "links/LinkRanges.h"
#include "links/LinkStyler.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Fixture;
using test_support::TempDir;

// Pages as editors and other tools write them, with the odd anchors the click's rules meet: nested
// openings, a web link inside a file link, tags that begin with A, anchors without a target, an
// upper-case scheme, an opening left without a closing.
std::vector<std::string> Pages() {
  return {
      // What Insert Link(s) writes.
      "<html>\r\n" + LinkMarkup("/tmp/b.htm") + LinkMarkup("c.htm") + LinkMarkup("/nowhere/x.htm") + "</html>\r\n",
      "<html><body>\r\n<h1>Index</h1>\r\n"
      "<A HREF=\"file:///TMP/b.htm\">b</A><BR>\r\n<a href=\"c.htm\">c</a> and <a href=\"gone.htm\">gone</a>\r\n"
      "<abbr title=\"x\">HTML</abbr> <area href=\"c.htm\"></a>\r\n</body></html>\r\n",
      "<p><a href=\"c.htm\"><a href=\"b.htm\">two openings</a> then <a name=\"n\">no target</a>"
      "<a href=\"http://example.org\">web</a><a href=\"c.htm\">after web</a></p>\n",
      "<a href=\"c.htm\">outer <a href=\"mailto:x@example.org\">mail</a> <A HREF=\"HTTP://X\">upper</A>\n"
      "<a href=\"c.htm#part\">part</a> <a href=\"c.htm\">open and never closed\n",
      "plain text, 3 < 4, <a>no href</a> <a href=\"c.htm\" HREF>x</a>",
  };
}

class DrawnLinks : public ::testing::Test {
 protected:
  TempDir dir;
  std::string index;

  void SetUp() override {
    dir.Write("c.htm", "cc");
    dir.Write("b.htm", "bbb");
  }

  // Whether a click with the caret there follows a file link: the real click on a fresh window.
  bool ClickFollows(const std::string& page, Pos caret) {
    Fixture f;
    OpenPathList(f.c, {index});
    f.host.ed.SetSelStart(caret);
    EditorMouseUp(f.c);
    FollowLink(f.c);
    return f.c.st.nav.CurrentAt(1) >= 0 || f.c.st.nav.Level() == 1 || f.host.ed.text != page;
  }

  std::vector<LinkRun> Runs(std::string_view bytes, Pos offset, Pos from, Pos to) {
    std::vector<LinkRun> runs;
    FindLinkRuns(
        bytes, offset, from, to, [](std::string_view) { return LinkTarget{}; }, &runs);
    return runs;
  }
};

// The click's rule read straight from the anchor scan: the last anchor holding the caret is the
// clicked one, and a web target follows nothing.
bool RuleFollows(std::string_view page, Pos caret) {
  bool file = false;
  AnchorScan scan(page);
  while (const auto a = scan.Next())
    if (a->Holds(caret)) file = !IsWebTarget(a->target);
  return file;
}

// A caret follows a drawn link where a character beside it is drawn as one.
bool DrawnBeside(const std::vector<LinkRun>& runs, Pos caret) {
  for (const LinkRun& r : runs)
    if (r.Followed() && ((caret - 1 >= r.start && caret - 1 < r.end) || (caret >= r.start && caret < r.end)))
      return true;
  return false;
}

TEST_F(DrawnLinks, ACaretFollowsALinkExactlyWhereALinkIsDrawnBesideIt) {
  for (const std::string& page : Pages()) {
    index = dir.Write("index.htm", page);
    const Pos n = static_cast<Pos>(page.size());
    std::vector<LinkRun> styled;
    FindLinkRuns(
        page, 0, 0, n,
        [](std::string_view t) {
          return LinkTarget{IsWebTarget(t) ? LinkKind::Web : LinkKind::File, std::string(t)};
        },
        &styled);
    for (Pos caret = 0; caret <= n; ++caret) {
      const bool follows = ClickFollows(page, caret);
      EXPECT_EQ(RuleFollows(page, caret), follows) << "caret " << caret << " in\n" << page;
      EXPECT_EQ(DrawnBeside(styled, caret), follows) << "caret " << caret << " in\n" << page;
      const LinkRun* at = nullptr;
      for (const LinkRun& r : styled)
        if (r.Follows(caret)) at = &r;
      EXPECT_EQ(at != nullptr && at->Followed(), follows) << "caret " << caret << " in\n" << page;
    }
  }
}

TEST_F(DrawnLinks, APartOfThePageShowsTheLinksOfTheWholePageThere) {
  // The view reads the rows in view and a look back and ahead: every link that starts and ends
  // inside those bytes is drawn as over the whole text.
  for (const std::string& page : Pages()) {
    const Pos n = static_cast<Pos>(page.size());
    std::vector<ClickRange> whole;
    LinkRanges ranges(page);
    while (const auto r = ranges.Next()) whole.push_back(*r);
    for (Pos a = 0; a < n; a += 5) {
      for (Pos b = a; b <= n; b += 9) {
        // The rows in view, and around them the bytes read.
        const Pos from = std::min(n, a + 20), to = std::max(from, b - 20);
        std::vector<LinkRun> got = Runs(std::string_view(page).substr(a, b - a), a, from, to);
        for (const ClickRange& r : whole) {
          // Only a link that opens and closes inside the bytes read, and touches the rows, is seen.
          if (r.anchor.open < a || r.anchor.close + 4 > b || r.to < from || r.from > to) continue;
          const bool found =
              std::any_of(got.begin(), got.end(), [&](const LinkRun& g) { return g.start == r.from && g.end == r.to; });
          EXPECT_TRUE(found) << "[" << r.from << ", " << r.to << ") in bytes [" << a << ", " << b << ")";
        }
        // And nothing is seen there that the whole text does not have.
        for (const LinkRun& g : got) {
          const bool same = std::any_of(whole.begin(), whole.end(),
                                        [&](const ClickRange& r) { return g.start == r.from && g.end == r.to; });
          EXPECT_TRUE(same) << "[" << g.start << ", " << g.end << ") in bytes [" << a << ", " << b << ")";
        }
      }
    }
  }
}

TEST_F(DrawnLinks, EachLinkIsDrawnAsWhatTheHostSaysItLeadsTo) {
  // The host's answers: "gone" is missing, "seen" was followed.
  struct CheckingHost : test_support::FakeHost {
    LinkTarget TargetOf(const std::string& shown, std::string_view target) override {
      shownAsked = shown;
      const std::string t(target);
      if (t.find("gone") != std::string::npos) return {LinkKind::Dead, "/d/" + t};
      if (t.find("seen") != std::string::npos) return {LinkKind::Visited, "/d/" + t};
      return {LinkKind::File, "/d/" + t};
    }
    std::string shownAsked;
  };
  CheckingHost host;
  Context c(host);
  c.st.shownPath = "/d/index.htm";
  const std::string page =
      "<a href=\"a.htm\">a</a> <a href=\"gone.htm\">g</a> <a href=\"seen.htm\">s</a> <a href=\"https://x.org\">w</a>";
  LinkStyler styler(c);
  TextStyles styles;
  styler.Style(page, 0, 0, static_cast<Pos>(page.size()), &styles);
  ASSERT_EQ(styles.links.size(), 4u);
  EXPECT_EQ(styles.links[0].kind, LinkKind::File);
  EXPECT_EQ(styles.links[0].where, "/d/a.htm");
  EXPECT_EQ(styles.links[1].kind, LinkKind::Dead);
  EXPECT_EQ(styles.links[2].kind, LinkKind::Visited);
  EXPECT_EQ(styles.links[3].kind, LinkKind::Web);  // a web target is Web whatever the answer
  EXPECT_EQ(host.shownAsked, "/d/index.htm");
}

TEST_F(DrawnLinks, TheLinksDrawnDeadAreThoseDeleteDeadLinksAsksAbout) {
  // Real files: present, missing, a folder, a wildcard that matches, a web page.
  dir.Write("here.htm", "h");
  std::filesystem::create_directory(std::filesystem::path(dir / "folder"));
  const std::string page =
      "<a href=\"here.htm\">here</a> <a href=\"gone.htm\">gone</a> <a href=\"folder\">folder</a>\n"
      "<a href=\"he*.htm\">wild</a> <a href=\"http://example.org\">web</a> <a href=\"also-gone.htm\">also</a>\n";
  index = dir.Write("index.htm", page);
  Fixture f;
  OpenPathList(f.c, {index});
  auto marks = [&] {
    LinkStyler styler(f.c);
    TextStyles styles;
    const std::string text(f.host.ed.text);
    styler.Style(text, 0, 0, static_cast<Pos>(text.size()), &styles);
    std::vector<std::string> m;
    for (const LinkRun& r : styles.links)
      m.push_back(r.kind == LinkKind::Dead ? "dead" : r.kind == LinkKind::Web ? "web" : "file");
    return m;
  };
  EXPECT_EQ(marks(), (std::vector<std::string>{"file", "dead", "dead", "file", "web", "dead"}));
  // Delete Dead Links asks about exactly those, and once they are gone none is drawn dead.
  f.host.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
  DeleteDeadLinks(f.c);
  EXPECT_EQ(f.host.boxes.size(), 3u);
  EXPECT_EQ(marks(), (std::vector<std::string>{"file", "file", "web"}));
}

}  // namespace
}  // namespace nudax
