// Insert Link(s) and Delete Dead Links, with real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/FileCommands.h"
#include "links/LinkCommands.h"
#include "links/LinkMarkup.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Cancelled;
using test_support::Chosen;
using test_support::Fixture;
using test_support::TempDir;

std::string Link(const std::string& target) { return "<a href=\"" + target + "\">" + target + "</a><BR>\r\n"; }

class Links : public ::testing::Test {
 protected:
  TempDir dir;
  Fixture f;
  std::string& text() { return f.host.ed.text; }
  // The text of a page in dir, unchanged as just opened.
  void Show(const std::string& pageText) {
    OpenPathList(f.c, {dir.Write("index.htm", pageText)});
    f.host.statusHistory.clear();
  }
};

TEST_F(Links, InsertLinksPutsOneLinkPerFileAtTheCaret) {
  f.host.ed.SetText("0123456789");
  f.c.st.textChanged = false;
  f.host.ed.SetSelStart(5);
  f.host.ed.SetSelLength(2);
  f.host.choices = {Chosen(dir.path(), {"a.htm", "b.htm"})};
  InsertLinks(f.c);
  const std::string markup = LinkMarkup(dir / "a.htm") + LinkMarkup(dir / "b.htm");
  EXPECT_EQ(text(), "01234" + markup + "56789");  // the selection is not replaced
  EXPECT_EQ(f.host.ed.selStart, static_cast<Pos>(5 + markup.size()));
  EXPECT_EQ(f.host.ed.selLength, 0);
  EXPECT_TRUE(f.host.statusHistory.empty());
  EXPECT_TRUE(f.c.st.textChanged);  // the text differs from its file now
  ASSERT_EQ(f.host.dialogs.size(), 1u);
  EXPECT_EQ(f.host.dialogs[0].title, "Dir");
  EXPECT_EQ(f.host.dialogs[0].initialName, "*.*");
  EXPECT_EQ(f.host.dialogs[0].flags, FileChooserFlags::ExistingFiles);
  EXPECT_TRUE(f.host.ed.focused);
  EXPECT_TRUE(f.host.boxes.empty());
}

// A trailing dot is part of a name here: it goes only where the name without it exists and the
// name with it does not.
TEST_F(Links, InsertLinksKeepsTheChosenNameUnlessOnlyTheNameWithoutItsDotExists) {
  for (const char* name : {"notes.", "plain", "both", "both.", "two.", "c.htm"}) dir.Write(name, "x");
  struct Case {
    const char* chosen;
    const char* linked;
  } cases[] = {
      {"notes.", "notes."},      // the file's own name
      {"plain.", "plain"},       // only the name without the dot is a file
      {"both.", "both."},        // both are files: the one chosen
      {"neither.", "neither."},  // neither is a file: as chosen
      {"two..", "two."},         // one dot at most
      {"c.htm", "c.htm"},
  };
  for (const auto& k : cases) {
    f.host.ed.SetText("");
    f.host.choices = {Chosen(dir.path(), {k.chosen})};
    InsertLinks(f.c);
    EXPECT_EQ(text(), LinkMarkup(dir / k.linked)) << k.chosen;
  }
}

TEST_F(Links, ACancelledChoiceInsertsNothing) {
  f.host.ed.SetText("abc");
  f.c.st.textChanged = false;
  f.host.status = "old";
  f.host.choices = {Cancelled()};
  InsertLinks(f.c);
  EXPECT_EQ(text(), "abc");
  EXPECT_EQ(f.host.status, "");
  EXPECT_FALSE(f.c.st.textChanged);
}

TEST_F(Links, DeleteDeadLinksAsksAboutEachMissingFile) {
  dir.Write("a.htm", "a");
  dir.Write("c.htm", "c");
  const std::string page = Link("a.htm") + Link("gone.htm") + Link("c.htm");
  const Pos open = static_cast<Pos>(page.find("<a href=\"gone"));
  struct Case {
    Answer answer;
    std::string after;
    Pos selStart, selLength;
  } cases[] = {
      {Answer::Yes, Link("a.htm") + "<BR>\r\n" + Link("c.htm"), open, 0},
      {Answer::No, page, open, static_cast<Pos>(Link("gone.htm").size() - 6)},
      {Answer::Cancel, page, open, static_cast<Pos>(Link("gone.htm").size() - 6)},
  };
  for (const auto& k : cases) {
    Show(page);
    f.host.boxes.clear();
    f.host.answers = {k.answer};
    DeleteDeadLinks(f.c);
    EXPECT_EQ(text(), k.after);
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].prompt, "Delete this link?");
    EXPECT_EQ(f.host.boxes[0].buttons, Buttons::YesNoCancelQuestion);
    EXPECT_EQ(f.host.boxes[0].title, "Delete dead links");
    EXPECT_EQ(f.host.ed.selStart, k.selStart);
    EXPECT_EQ(f.host.ed.selLength, k.selLength);
    EXPECT_EQ(f.c.st.textChanged, k.answer == Answer::Yes);
    EXPECT_TRUE(f.host.statusHistory.empty());
    EXPECT_EQ(f.c.st.nav.Level(), 0);
  }
}

TEST_F(Links, CancelEndsThePassAndAQuestionThatCannotBeShownCountsAsCancel) {
  const std::string page = Link("gone1.htm") + Link("gone2.htm");
  Show(page);
  f.host.answers = {Answer::Cancel};
  DeleteDeadLinks(f.c);
  EXPECT_EQ(f.host.boxes.size(), 1u);
  f.host.boxes.clear();
  DeleteDeadLinks(f.c);  // no scripted answer: the fake box fails
  EXPECT_EQ(f.host.boxes.size(), 1u);
  EXPECT_EQ(text(), page);
  EXPECT_TRUE(f.host.statusHistory.empty());
}

TEST_F(Links, WhatCountsAsPresentAndAsDead) {
  std::filesystem::create_directory(dir / "folder");
  dir.Write(".hidden.htm", "h");
  dir.Write("a.htm", "a");
  dir.Write("a[1].htm", "a");
  dir.Write("page.html", "p");
  dir.Write("my notes.html", "n");
  struct Case {
    std::string target;
    bool dead;
  } cases[] = {
      // ordinary files, by relative, absolute and file:/// targets
      {"a.htm", false},
      {dir / "a.htm", false},
      {"file://" + dir / "a.htm", false},
      // what the listing leaves out
      {"gone.htm", true},
      {"folder", true},
      {".hidden.htm", true},
      {".hid*", true},
      {"file:///", true},
      {"FILE:///" + dir / "a.htm", true},
      {"c:\\gone.htm", true},
      // '*' and '?' are wildcards, '[' is not
      {"*.htm", false},
      {"?.htm", false},
      {"*.none", true},
      {"a[1].htm", false},
      {"a[0-9].htm", true},
      {"a[1]*", false},
      // the forms of other tools' pages, and a link within the page
      {"page.html#sec", false},
      {"page.html?x=1", false},
      {"my%20notes.html", false},
      {"#top", false},
      {"", false},  // the page itself, as "#top" is
      // web targets are never offered
      {"HTTP://gone", false},
      {"ftp://gone", false},
      {"mailto:x@y", false},
  };
  for (const auto& k : cases) {
    Show(Link(k.target));
    f.host.boxes.clear();
    f.host.answers = {Answer::No};
    DeleteDeadLinks(f.c);
    EXPECT_EQ(f.host.boxes.size(), k.dead ? 1u : 0u) << k.target;
  }
}

TEST_F(Links, AWebLinkFirstDoesNotEndThePass) {
  Show("<a href=\"http://w.org\">w</a>" + Link("gone.htm"));
  f.host.answers = {Answer::Yes};
  DeleteDeadLinks(f.c);
  EXPECT_EQ(text(), "<a href=\"http://w.org\">w</a><BR>\r\n");
}

TEST_F(Links, TheSearchResumesWhereTheDeletedLinkStood) {
  // The link after a deleted one moves to where that one began, and is asked about there.
  const std::string x = "<a href=\"gone1\">x</a>", y = "<a href=\"gone2\">y</a>", z = "<a href=\"gone3\">z</a>";
  const struct {
    std::vector<Answer> answers;
    std::string after;
  } cases[] = {
      {{Answer::Yes, Answer::Yes, Answer::Yes}, ""},
      {{Answer::Yes, Answer::No, Answer::Yes}, y},
      {{Answer::No, Answer::Yes, Answer::Yes}, x},
      {{Answer::Yes, Answer::Yes, Answer::No}, z},
  };
  for (const auto& k : cases) {
    Show(x + y + z);
    f.host.boxes.clear();
    f.host.answers.assign(k.answers.begin(), k.answers.end());
    DeleteDeadLinks(f.c);
    EXPECT_EQ(f.host.boxes.size(), 3u);
    EXPECT_EQ(text(), k.after);
  }

  // The program's own links end in "<BR>" and a line end.
  Show(LinkMarkup(dir / "gone1") + LinkMarkup(dir / "gone2") + LinkMarkup(dir / "gone3"));
  f.host.boxes.clear();
  f.host.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
  DeleteDeadLinks(f.c);
  EXPECT_EQ(f.host.boxes.size(), 3u);
  EXPECT_EQ(text(), "<BR>\r\n<BR>\r\n<BR>\r\n");
}

TEST_F(Links, RelativeTargetsAreLookedUpBesideThePage) {
  TempDir elsewhere;
  elsewhere.Write("a.htm", "a");
  OpenPathList(f.c, {elsewhere.Write("index.htm", Link("a.htm") + Link(dir / "a.htm"))});
  f.host.answers = {Answer::No};
  DeleteDeadLinks(f.c);
  ASSERT_EQ(f.host.boxes.size(), 1u);  // only the absolute link into dir, where no a.htm is
  EXPECT_EQ(f.host.ed.SelText(), Link(dir / "a.htm").substr(0, Link(dir / "a.htm").size() - 6));
}

}  // namespace
}  // namespace nudax
