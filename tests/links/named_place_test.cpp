// The place a link's "#name" leads to, and a click on such a link, with real files.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/LifecycleCommands.h"
#include "files/FileCommands.h"
#include "files/MoveCommands.h"
#include "links/LinkCommands.h"
#include "links/NamedPlace.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Fixture;
using test_support::TempDir;

// Each row is a whole page of its own, so the offsets can be counted by hand: "<p>x</p>" is 8
// characters, which puts the h2 at 8.
TEST(NamedPlace, FindsTheElementAPageNames) {
  struct Case {
    const char* text;
    const char* name;
    // Offset of the '<' that opens the element. An empty optional means no such element, which
    // must stay distinct from 0, a match at the very start.
    std::optional<Pos> at;
  };
  const Case cases[] = {
      {"<p>x</p><h2 id=\"day2\">Day 2</h2>", "day2", 8},
      {"<a name=\"day2\"></a>", "day2", 0},
      {"ab<A NAME='day2'>", "day2", 2},
      {"<H2 ID=day2>", "day2", 0},                                    // unquoted, any case of the attribute
      {"<p name=\"day2\">", "day2", std::nullopt},                    // name= counts on <a> only
      {"<h2 id=\"Day2\">", "day2", std::nullopt},                     // the value compares exactly
      {"<!-- <h2 id=\"day2\"> --><p id=\"day2\">", "day2", 23},       // a comment is passed over
      {"<p title=\"a > b\" id=\"day2\">", "day2", 0},                 // a quoted '>' is no tag's end
      {"<p data-id=\"day2\"><q id=\"day2\">", "day2", 18},            // data-id is another attribute
      {"<p id=\"day1\"><p id=\"day2\"><p id=\"day2\">", "day2", 13},  // the first of two
      {"<h2 id=\"my notes\">", "my%20notes", 0},                      // tried decoded as well
      {"x < y and <p id=\"day2\">", "day2", 10},
      {"<p id=\"day2", "day2", std::nullopt},  // a quote left open
      {"<p id=\"\">", "", std::nullopt},
      {"", "day2", std::nullopt},
  };
  for (const Case& k : cases) EXPECT_EQ(FindNamedPlace(k.text, k.name), k.at) << k.text;
}

// An empty string and an empty optional differ here: "a.htm#" has a fragment with nothing in it,
// "a.htm" has none. Only the first '#' cuts, so a later one stays in the name.
TEST(NamedPlace, TheFragmentIsWhatFollowsTheFirstHash) {
  EXPECT_EQ(FragmentOf("notes.htm#day2"), "day2");
  EXPECT_EQ(FragmentOf("#day2"), "day2");
  EXPECT_EQ(FragmentOf("a.htm#"), "");
  EXPECT_EQ(FragmentOf("a.htm#x#y"), "x#y");
  EXPECT_EQ(FragmentOf("a.htm"), std::nullopt);
}

// Drives a link click against the fake host: Show opens a page from disk, then ClickOn puts the
// caret in a link and follows it. Linked files go into the same folder as the page, since relative
// targets are looked up there.
class FollowToPlace : public ::testing::Test {
 protected:
  TempDir dir;
  Fixture f;
  std::string index;
  // The h2 begins at offset 18 (7 for the first line, 11 for the second), so a jump to it can't be
  // mistaken for a page opened at its start.
  const std::string notes = "<html>\n<p>one</p>\n<h2 id=\"day2\">Day 2</h2>\n";

  void Show(const std::string& page) {
    index = dir.Write("index.htm", page);
    OpenPathList(f.c, {index});
  }
  // The given text must occur in the editor, and its first character must lie inside the link:
  // ">d<" sets the caret on the '>' that ends the opening tag.
  void ClickOn(const std::string& what) {
    f.host.ed.SetSelStart(static_cast<Pos>(f.host.ed.text.find(what)));
    EditorMouseUp(f.c);
    FollowLink(f.c);
  }
};

TEST_F(FollowToPlace, ALinkToAPlaceInAnotherPageOpensItThereInTheMiddleOfTheView) {
  const std::string path = dir.Write("notes.htm", notes);
  // The second link's file is never created, yet the title below still counts it as one of 2.
  Show("<a href=\"notes.htm#day2\">d</a> <a href=\"other.htm\">o</a>");
  ClickOn(">d<");
  EXPECT_EQ(f.host.ed.text, notes);
  EXPECT_EQ(f.c.st.nav.Level(), 1);
  EXPECT_EQ(f.host.title, "Nudax editor - " + path + " - file #1 of 2");
  const Pos at = static_cast<Pos>(notes.find("<h2"));
  // Caret and view are checked separately, because scrolling alone would leave the caret behind.
  EXPECT_EQ(f.host.ed.selStart, at);
  EXPECT_EQ(f.host.ed.middle, at);
  EXPECT_EQ(f.host.status, "Opened \"" + path + "\" (" + std::to_string(notes.size()) + " bytes)");
  UpOneLevel(f.c);  // the parent page as a link click leaves it
  EXPECT_EQ(f.c.st.nav.Level(), 0);
}

// The page is still opened when the name isn't found; the message replaces the usual "Opened" one
// and gives the name without its '#'.
TEST_F(FollowToPlace, AMissingNameOpensThePageAtItsStartAndSaysSo) {
  const std::string path = dir.Write("notes.htm", notes);
  Show("<a href=\"notes.htm#day9\">d</a>");
  ClickOn(">d<");
  EXPECT_EQ(f.host.ed.text, notes);
  EXPECT_EQ(f.host.ed.selStart, 0);
  EXPECT_EQ(f.host.ed.firstVisible, 0);
  EXPECT_EQ(f.host.status, "No place named \"day9\" in \"" + path + "\": shown from its start");
}

TEST_F(FollowToPlace, APlaceInTheShownPageIsReachedWithoutANewLevelOrAQuestion) {
  const std::string page = "<a href=\"#day2\">d</a> <a href=\"index.htm#end\">e</a>\n<p id=\"day2\">\n<p id=\"end\">";
  Show(page);
  // Appending at the end keeps every offset taken from page valid.
  f.host.ed.Insert(static_cast<Pos>(page.size()), "changed");  // nothing is discarded: no question
  ClickOn(">d<");
  EXPECT_EQ(f.c.st.nav.Level(), 0);
  EXPECT_EQ(f.host.ed.selStart, static_cast<Pos>(page.find("<p id=\"day2")));
  EXPECT_EQ(f.host.ed.middle, f.host.ed.selStart);
  ClickOn(">e<");  // the page named by its file
  EXPECT_EQ(f.c.st.nav.Level(), 0);
  EXPECT_EQ(f.host.ed.selStart, static_cast<Pos>(page.find("<p id=\"end")));
  // Reloading index.htm from disk or saving it would have cleared this flag.
  EXPECT_TRUE(f.c.st.textChanged);
  EXPECT_TRUE(f.host.boxes.empty());
}

TEST(OpenInBrowser, OnlyWebAndMailAddressesReachTheDesktop) {
  struct Case {
    const char* address;
    bool handed;
  };
  const Case cases[] = {{"http://example.org/a?b=1", true},   {"HTTPS://example.org", true},
                        {"mailto:someone@example.org", true}, {"javascript:alert(1)", false},
                        {"smb://server/share", false},        {"http://", false},
                        {"file:///etc/passwd", false}};
  // A new fixture for each address keeps the recorded addresses and the status from carrying over.
  for (const Case& k : cases) {
    Fixture f;
    OpenInBrowser(f.c, k.address);
    EXPECT_EQ(f.host.addresses.size(), k.handed ? 1u : 0u) << k.address;
    // The status is empty exactly when the address was handed over, so a refusal has to leave a
    // message.
    EXPECT_EQ(f.host.status.empty(), k.handed) << k.address << ": " << f.host.status;
  }
  Fixture f;
  // An accepted address can still fail at the desktop, and that is reported too.
  f.host.browserTakes = false;
  OpenInBrowser(f.c, "http://example.org");
  EXPECT_EQ(f.host.status, "No program could open \"http://example.org\"");
}

}  // namespace
}  // namespace nudax
