// Following a clicked link, end to end with real files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/LifecycleCommands.h"
#include "files/FileCommands.h"
#include "files/MoveCommands.h"
#include "links/LinkCommands.h"
#include "links/LinkMarkup.h"
#include "model/Report.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Chosen;
using test_support::Fixture;
using test_support::ReadFile;
using test_support::TempDir;

// Each test gets its own temporary folder and a fake host window, and the checks read that host's
// text, title, status and boxes. Several tests run a table of cases through one window, so Show
// has to put a page back at level 0 before each round. It leaves the host's record of visited
// files alone, and that record grows from round to round.
class Follow : public ::testing::Test {
 protected:
  TempDir dir;
  Fixture f;
  std::string index;

  // Every scripted answer was asked for: a question that should come, came.
  void TearDown() override { EXPECT_TRUE(f.host.answers.empty()) << f.host.answers.size() << " answers left"; }

  EditorState& st() { return f.c.st; }
  const std::string& text() { return f.host.ed.text; }

  // Opens a page holding text at level 0, as Open File(s) leaves it.
  void Show(const std::string& pageText, const std::string& name = "index.htm") {
    index = dir.Write(name, pageText);
    OpenPathList(f.c, {index});
    // What the opening itself reported is dropped, so a later check that no box appeared speaks of
    // the click alone.
    f.host.statusHistory.clear();
    f.host.boxes.clear();
  }
  // A click: the mouse-up, then the click with the caret where the mouse put it.
  void ClickAt(Pos caret) {
    // The caret has to stand at the clicked place before either handler runs; tests compare
    // findStart with this position afterwards.
    f.host.ed.SetSelStart(caret);
    EditorMouseUp(f.c);
    FollowLink(f.c);
  }
  // The caret lands before the first character of the first match, so ">b<" puts it in front of
  // the ">" that ends the opening tag, which still counts as on the link. The text sought must
  // occur in the page, and its first match must be the label and not the target.
  void ClickOn(const std::string& what) { ClickAt(static_cast<Pos>(text().find(what))); }
  std::vector<std::string> List(int level) {
    std::vector<std::string> v;
    // LastAt gives the last index and not a count, hence the <=.
    for (long i = 0; i <= st().nav.LastAt(level); ++i) v.push_back(st().nav.PathAt(level, i));
    return v;
  }
  // Here k counts from 1, as the title does. The caret check expects 1, so this fits only contents
  // that begin with a one-byte character, and the status check fits only an opening with no other
  // message after it.
  void ExpectOpened(const std::string& path, const std::string& bytes, int level, long k, long n) {
    EXPECT_EQ(text(), bytes);
    EXPECT_EQ(st().nav.Level(), level);
    EXPECT_EQ(f.host.levelLabel, std::to_string(level));
    EXPECT_EQ(f.host.title, "Nudax editor - " + path + " - file #" + std::to_string(k) + " of " + std::to_string(n));
    EXPECT_EQ(f.host.status, "Opened \"" + path + "\" (" + std::to_string(bytes.size()) + " bytes)");
    EXPECT_EQ(f.host.ed.selStart, 1);
    EXPECT_FALSE(st().textChanged);
  }
  // Holds for a page just opened as the only file of level 0. Level 1 is left out on purpose: a
  // click that hits no link still builds that list.
  void ExpectNothingFollowed(const std::string& pageText) {
    EXPECT_TRUE(f.host.boxes.empty());
    EXPECT_EQ(text(), pageText);
    EXPECT_EQ(st().nav.Level(), 0);
    EXPECT_EQ(f.host.status, "");
    EXPECT_EQ(f.host.title, "Nudax editor - " + index + " - file #1 of 1");
  }
};

TEST_F(Follow, AClickOpensTheLinkAtTheNextLevelBesideThePage) {
  const std::string b = dir.Write("b.htm", "bbb"), c = dir.Write("c.htm", "cc");
  const std::string page = "<A HREF=\"file://" + b + "\">b</A> <a href=\"c.htm\">c</a>";
  Show(page);
  ClickOn(">b<");  // the page is unchanged, so no question comes first
  EXPECT_TRUE(f.host.boxes.empty());
  ExpectOpened(b, "bbb", 1, 1, 2);
  EXPECT_EQ(List(1), (std::vector{b, c}));  // the relative link names the file beside the page
  EXPECT_EQ(st().findStart, static_cast<Pos>(page.find(">b<")));
  EXPECT_EQ(List(0), (std::vector{index}));

  // The list built by the click can be walked like any other, and level 0 kept its own list, so
  // going up shows the page again.
  NextFile(f.c);
  EXPECT_EQ(f.host.status, "Opened \"" + c + "\" (2 bytes)");
  UpOneLevel(f.c);
  EXPECT_EQ(text(), page);
  EXPECT_EQ(st().nav.Level(), 0);
}

TEST_F(Follow, TheSecondLinkIsTheSecondFile) {
  const std::string c = dir.Write("c.htm", "cc");
  // The first target does not exist, yet it still takes a place in the list, so c.htm is file 2 of
  // 2.
  Show("<A HREF=\"file:///x/b.htm\">b</A> <a href=\"c.htm\">c</a>");
  ClickOn(">c<");
  ExpectOpened(c, "cc", 1, 2, 2);
}

TEST_F(Follow, TheCaretFollowsFromJustAfterTheOpeningToJustAfterTheLtOfTheClosing) {
  const std::string a = dir.Write("a.htm", "aa");
  const std::string page = "12<a href=\"a.htm\">a</a>34";
  const Pos open = static_cast<Pos>(page.find("<a")), close = static_cast<Pos>(page.find("</a>"));
  // In this page the opening starts at 2 and the closing at 19. Carets 3 to 20 follow the link,
  // while 2, 21 and 0 do not.
  struct Case {
    Pos caret;
    bool follows;
  } cases[] = {{open, false}, {open + 1, true}, {close + 1, true}, {close + 2, false}, {0, false}};
  for (auto k : cases) {
    Show(page);
    ClickAt(k.caret);
    if (k.follows) {
      ExpectOpened(a, "aa", 1, 1, 1);
    } else {
      ExpectNothingFollowed(page);
      EXPECT_EQ(List(1), (std::vector{a}));  // built all the same
      EXPECT_EQ(st().nav.CurrentAt(1), -1);
    }
    EXPECT_EQ(st().findStart, k.caret);
  }
}

TEST_F(Follow, TheOpenedTextHasItsCaretAfterItsFirstCharacterWhateverItsLength) {
  // Carets count bytes: the mark takes 3, the emoji 4, CR LF 2, and "e" with its two-byte accent
  // 3. ExpectOpened cannot serve here because it wants the caret at 1.
  struct Case {
    std::string bytes;
    Pos caret;
  } cases[] = {
      {"abc", 1},
      {"\xEF\xBB\xBFhello", 3},       // a byte order mark
      {"\xF0\x9F\x98\x80 smile", 4},  // an emoji
      {"\r\nsecond", 2},              // the caret never stands inside a CR LF
      {"e\xCC\x81t", 3},              // a letter with its combining mark
  };
  for (const Case& k : cases) {
    dir.Write("t.txt", k.bytes);
    Show("<a href=\"t.txt\">t</a>");
    ClickOn(">t<");
    EXPECT_EQ(text(), k.bytes);
    EXPECT_EQ(f.host.ed.SelStart(), k.caret) << k.bytes;
  }
}

TEST_F(Follow, TheSavePromptsThreeAnswers) {
  const std::string a = dir.Write("a.htm", "aa");
  const std::string page = "<a href=\"a.htm\">a</a>";
  struct Case {
    Answer answer;
    bool follows;
    std::string saved;
  } cases[] = {{Answer::Yes, true, page + "!"}, {Answer::No, true, page}, {Answer::Cancel, false, page}};
  for (const auto& k : cases) {
    Show(page);
    // Added at the end, the mark changes the text without moving the link, so the click hits the
    // same place and the save question comes first.
    f.host.ed.Insert(f.host.ed.Length(), "!");
    f.host.answers = {k.answer};
    ClickOn(">a<");
    EXPECT_EQ(ReadFile(index), k.saved);
    if (k.follows) {
      ExpectOpened(a, "aa", 1, 1, 1);
    } else {
      EXPECT_EQ(text(), page + "!");
      EXPECT_EQ(st().nav.Level(), 0);
      EXPECT_EQ(f.host.title, "Nudax editor - " + index + " - file #1 of 1");
      EXPECT_TRUE(st().textChanged);
    }
  }
}

TEST_F(Follow, Level98FollowsToLevel99AndLevel99Refuses) {
  // The file links to itself, so the text shown at level 99 has a link to click and the refusal
  // there can only come from the depth.
  const std::string a = dir.Write("a.htm", "<a href=\"a.htm\">again</a>");
  Show("<a href=\"a.htm\">a</a>");
  // Jumping to level 98 and giving it a list by hand stands in for 98 clicks.
  SetLevel(f.c, 98);
  st().nav.SetList(98, {index});
  ClickOn(">a<");
  ExpectOpened(a, "<a href=\"a.htm\">again</a>", 99, 1, 1);

  // Compared again after the refusal, to show that no list was built below the last level.
  const long lastBelow = st().nav.LastAt(100);
  f.host.ed.Insert(0, " ");  // changed, yet the refusal comes before any save prompt
  ClickOn("again");
  EXPECT_EQ(f.host.status, "Cannot follow link. At maximum depth (100)");
  EXPECT_TRUE(f.host.boxes.empty());
  EXPECT_EQ(st().nav.Level(), 99);
  EXPECT_EQ(st().nav.LastAt(100), lastBelow);
  EXPECT_EQ(st().findStart, static_cast<Pos>(text().find("again")));
}

TEST_F(Follow, WebAndMailLinksAreSkippedAndAClickOnOneDoesNothing) {
  const std::string a = dir.Write("a.htm", "aa");
  const std::string file = "<a href=\"a.htm\">a</a>";
  const std::string webs[] = {"<a href=\"http://w.org\">w</a>", "<a href=\"mailto:m@w.org\">w</a>",
                              "<a href=\"HTTPS://w.org\">w</a>", "<a href=\"javascript:go()\">w</a>"};
  for (const auto& web : webs) {
    // Both orders are tried: a web link takes no place in the list, so the file link is 1 of 1
    // even when it comes second.
    for (const auto& page : {web + file, file + web}) {
      Show(page);
      ClickOn(">w<");
      ExpectNothingFollowed(page);
      // No new Show is needed, since the first click left the page open at level 0.
      ClickOn(">a<");
      ExpectOpened(a, "aa", 1, 1, 1);
      EXPECT_EQ(List(1), (std::vector{a})) << web;
    }
  }
}

TEST_F(Follow, AWebLinkNestedInAFileLinkIsWhatTheClickHits) {
  dir.Write("a.htm", "aa");
  // The caret lies within both anchors, and the inner one decides. The outer file link is not used
  // as a fallback.
  const std::string page = "<a href=\"a.htm\"><a href=\"http://w.org\">w</a>";
  Show(page);
  ClickOn(">w<");
  ExpectNothingFollowed(page);
}

TEST_F(Follow, NestedOpeningsFollowTheLastOne) {
  const std::string b = dir.Write("b.htm", "bb");
  dir.Write("a.htm", "aa");
  // One closing ends both openings. Each is an entry of the list, so the inner target is file 2 of
  // 2.
  Show("<A HREF=\"a.htm\"><A HREF=\"b.htm\">x</A>");
  ClickOn("x<");
  ExpectOpened(b, "bb", 1, 2, 2);
}

TEST_F(Follow, PagesOfOtherToolsNameTheirFilesWithPartsAndEscapes) {
  std::filesystem::create_directory(dir / "sub");
  const std::string page = dir.Write("page.html", "pp"), notes = dir.Write("my notes.html", "nn"),
                    odd = dir.Write("odd#1.htm", "oo"), deep = dir.Write("sub/x y.htm", "xy");
  struct Case {
    std::string target, opened, place;  // place: the "#name" the opened file does not hold
  } cases[] = {
      {"page.html#sec", page, "sec"}, {"page.html?x=1#y", page, "y"},
      {"my%20notes.html", notes, ""}, {"my%20notes.html#top", notes, "top"},
      {"odd#1.htm", odd, ""},  // a name that is a file as written is used as written, with no place
      {"sub/x%20y.htm", deep, ""},    {"file://" + dir.path() + "/my%20notes.html", notes, ""},
  };
  for (const auto& k : cases) {
    // The second link has a place name too, so the list shows that entries other than the clicked
    // one are also turned into real files.
    const std::string pageText = "<a href=\"" + k.target + "\">t</a><a href=\"page.html#z\">z</a>";
    Show(pageText);
    ClickOn(">t<");
    if (k.place.empty()) {
      ExpectOpened(k.opened, ReadFile(k.opened), 1, 1, 2);
    } else {
      // The opened files hold only two letters and no such place, so the last status is about the
      // place and ExpectOpened would fail on it.
      EXPECT_EQ(text(), ReadFile(k.opened));
      EXPECT_EQ(st().nav.Level(), 1);
      EXPECT_EQ(f.host.status, messages::NoNamedPlace(k.opened, k.place));
    }
    EXPECT_EQ(List(1), (std::vector{k.opened, page})) << k.target;  // every entry names its real file
    // The followed file is the one its link is told to lead to, so the link is drawn as visited.
    ASSERT_FALSE(f.host.visited.empty());
    // Earlier rounds left their entries, so only the last one belongs to this click.
    EXPECT_EQ(f.host.visited.back(), k.opened);
    const LinkTarget t = f.host.TargetOf(index, k.target.starts_with("file://") ? k.target.substr(7) : k.target);
    EXPECT_EQ(t.kind, LinkKind::Visited) << k.target;
    EXPECT_EQ(t.where, k.opened) << k.target;
  }
}

TEST_F(Follow, ALinkWithinThePageMovesToItsPlaceThere) {
  const std::string pageText = "<a href=\"#top\">top</a><p id=\"top\">";
  Show(pageText);
  // With the "<", the match is the label; "top" alone would be found first in the target.
  ClickOn("top<");
  EXPECT_EQ(st().nav.Level(), 0);
  EXPECT_EQ(f.host.ed.selStart, static_cast<Pos>(pageText.find("<p")));
  EXPECT_EQ(f.host.title, "Nudax editor - " + index + " - file #1 of 1");
}

// An empty target names the page itself, which opens again one level down.
TEST_F(Follow, AnEmptyTargetOpensThePageItself) {
  const std::string pageText = "<a href=\"\">top</a>";
  Show(pageText);
  ClickOn("top<");
  ExpectOpened(index, pageText, 1, 1, 1);
}

// After following ../bugs.html from tutorial/index.html, the link bugs.html of index.html leads to
// the same file under the same name: drawn as visited, and named so in the title and the list.
TEST_F(Follow, ALinkIsNamedByTheFileItLeadsToHoweverItIsWritten) {
  std::filesystem::create_directory(dir / "tutorial");
  const std::string bugs = dir.Write("bugs.html", "bugs");
  // From tutorial the target goes up, down into tutorial again, stays, and goes up once more,
  // ending at bugs.html beside that folder.
  Show("<a href=\"..//tutorial/./../bugs.html\">b</a>", "tutorial/index.html");
  ClickOn(">b<");
  ExpectOpened(bugs, "bugs", 1, 1, 1);
  EXPECT_EQ(List(1), (std::vector{bugs}));
  ASSERT_EQ(f.host.visited, (std::vector{bugs}));
  // This page is never written; its path only says which folder the relative link starts from.
  const std::string top = dir / "index.html";
  EXPECT_EQ(f.host.TargetOf(top, "bugs.html").kind, LinkKind::Visited);
  EXPECT_EQ(f.host.TargetOf(top, "bugs.html").where, bugs);
}

TEST_F(Follow, ATargetThatCannotBeReadLeavesTheLevel) {
  std::filesystem::create_directory(dir / "folder");
  dir.Write("empty.htm", "");
  struct Case {
    std::string target, status;
  } cases[] = {
      {"missing.htm", "No such file or directory"},
      {"FILE:///" + dir.path() + "/empty.htm", "No such file or directory"},  // keeps its prefix
      {"empty.htm", "Zero length file"},
      {"folder", "Is a directory"},
  };
  for (const auto& k : cases) {
    const std::string page = "<a href=\"" + k.target + "\">t</a>";
    Show(page);
    ClickOn(">t<");
    EXPECT_EQ(f.host.status, k.status) << k.target;
    EXPECT_TRUE(f.host.visited.empty()) << k.target;  // nothing was shown, so nothing was visited
    EXPECT_EQ(st().nav.Level(), 0);
    EXPECT_EQ(f.host.title, "Nudax editor - " + index + " - file #1 of 1");
    EXPECT_EQ(text(), page);
  }
}

// Runs in the given folder for as long as it lives.
class InFolder {
 public:
  // The working directory belongs to the whole process, so the old one is noted before the change
  // and set back by the destructor, even when a check ends the test early.
  explicit InFolder(const std::string& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

TEST_F(Follow, ATextWithoutAFileTakesItsLinksFromTheWorkingDirectory) {
  const std::string c = dir.Write("c.htm", "cc");
  InFolder here(dir.path());
  f.host.ed.SetText("<a href=\"c.htm\">c</a>");
  f.host.answers = {Answer::No};
  ClickOn(">c<");
  // Asked of the system and not taken from dir, because the system may report the folder with
  // symbolic links resolved.
  const std::string cwd = std::filesystem::current_path().string();
  ExpectOpened(cwd + "/c.htm", "cc", 1, 1, 1);
}

TEST_F(Follow, ATextSavedAtThePromptTakesItsLinksFromItsNewFolder) {
  TempDir other;
  // The linked file exists only in the folder chosen in the save dialog, so it opens only if links
  // are resolved after the save.
  const std::string c = other.Write("c.htm", "cc");
  f.host.ed.SetText("<a href=\"c.htm\">c</a>");
  f.host.answers = {Answer::Yes};
  f.host.choices = {Chosen(other.path(), {"new.htm"})};
  ClickOn(">c<");
  ExpectOpened(c, "cc", 1, 1, 1);
  EXPECT_EQ(List(0), (std::vector{other / "new.htm"}));
}

TEST_F(Follow, AListLongerThanSixteenBitsGrowsTheTable) {
  const std::string a = dir.Write("a.htm", "aa");
  // More than 32767, the largest signed 16-bit number. All the links name one file, and repeats
  // are kept, so the last link is file 40000 of 40000.
  const long n = 40000;
  std::string page;
  for (long k = 0; k < n; ++k) page += LinkMarkup(a);
  Show(page);
  ClickAt(static_cast<Pos>(page.rfind("</A>")));
  ExpectOpened(a, "aa", 1, n, n);
  EXPECT_EQ(st().nav.LastAt(1), n - 1);
  EXPECT_GE(st().nav.Lists().Size(), n);
  EXPECT_EQ(List(0), (std::vector{index}));
}

TEST_F(Follow, AClickedLinkInsertedByInsertLinksIsFollowed) {
  const std::string a = dir.Write("a.htm", "aa");
  f.host.ed.SetText("xx");
  f.host.ed.SetSelStart(1);
  f.host.choices = {Chosen(dir.path(), {"a.htm"})};
  InsertLinks(f.c);
  // The text has no file and was changed by the insertion, so the click asks about saving first.
  f.host.answers = {Answer::No};
  // The markup went in after the first "x", at offset 1, so caret 5 lies within it.
  ClickAt(5);
  ExpectOpened(a, "aa", 1, 1, 1);
}

}  // namespace
}  // namespace nudax
