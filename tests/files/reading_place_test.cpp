// Going back to a text already read returns to where the reader was in it: Previous and Next
// within a list, Go up one level to the page a link was followed from.
#include <gtest/gtest.h>

#include "files/FileCommands.h"
#include "files/MoveCommands.h"
#include "links/LinkCommands.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Fixture;
using test_support::TempDir;

class Places : public ::testing::Test {
 protected:
  TempDir dir;
  Fixture f;
  test_support::FakeEditor& ed() { return f.host.ed; }
  ReadingPlace Place() const { return {f.host.ed.selStart, f.host.ed.firstVisible}; }
  // The reader moves the caret and scrolls.
  void ReadTo(ReadingPlace p) {
    ed().SetSelStart(p.caret);
    ed().ScrollToShow(p.firstVisible);
  }
  std::string Text(char c) { return std::string(200, c); }
};

TEST_F(Places, PreviousAndNextReturnToWhereEachTextWasLeft) {
  const std::string a = dir.Write("a.txt", Text('a')), b = dir.Write("b.txt", Text('b')),
                    c = dir.Write("c.txt", Text('c'));
  OpenPathList(f.c, {a, b, c});
  ReadTo({150, 120});
  NextFile(f.c);
  EXPECT_EQ(Place(), (ReadingPlace{0, 0}));  // a text not read yet starts at the top
  ReadTo({30, 20});
  NextFile(f.c);
  EXPECT_EQ(Place(), (ReadingPlace{0, 0}));
  PreviousFile(f.c);
  EXPECT_EQ(ed().text, Text('b'));
  EXPECT_EQ(Place(), (ReadingPlace{30, 20}));
  PreviousFile(f.c);
  EXPECT_EQ(Place(), (ReadingPlace{150, 120}));
  NextFile(f.c);
  NextFile(f.c);
  EXPECT_EQ(ed().text, Text('c'));
  EXPECT_EQ(Place(), (ReadingPlace{0, 0}));  // left at the top

  // A list made anew starts every text at the top again.
  OpenPathList(f.c, {a, b});
  EXPECT_EQ(Place(), (ReadingPlace{0, 0}));
  NextFile(f.c);
  PreviousFile(f.c);
  EXPECT_EQ(Place(), (ReadingPlace{0, 0}));
}

TEST_F(Places, AnEntryThatCouldNotBeShownKeepsNoPlaceOfAnotherText) {
  const std::string a = dir.Write("a.txt", Text('a')), e = dir.Write("e.txt", "");
  OpenPathList(f.c, {a, e});
  ReadTo({150, 120});
  f.host.answers = {Answer::Ok};
  NextFile(f.c);  // "Cannot display this file": the editor still shows a.txt
  EXPECT_EQ(ed().text, Text('a'));
  ReadTo({80, 60});
  PreviousFile(f.c);
  EXPECT_EQ(Place(), (ReadingPlace{150, 120}));
  dir.Write("e.txt", Text('e'));
  NextFile(f.c);
  EXPECT_EQ(ed().text, Text('e'));
  EXPECT_EQ(Place(), (ReadingPlace{0, 0}));  // not where a.txt was read
}

TEST_F(Places, GoingUpReturnsToTheLinkThatWasFollowed) {
  const std::string b = dir.Write("b.htm", Text('b')), c = dir.Write("c.htm", Text('c'));
  const std::string page = Text('.') + "<a href=\"b.htm\">b</a>" + Text('.') + "<a href=\"c.htm\">c</a>";
  const std::string index = dir.Write("index.htm", page);
  OpenPathList(f.c, {index});
  const Pos onC = static_cast<Pos>(page.find(">c<"));
  ReadTo({onC, 180});
  FollowLink(f.c);  // a click on c
  EXPECT_EQ(ed().text, Text('c'));
  EXPECT_EQ(Place(), (ReadingPlace{1, 0}));
  ReadTo({100, 90});
  PreviousFile(f.c);
  EXPECT_EQ(ed().text, Text('b'));
  NextFile(f.c);
  EXPECT_EQ(Place(), (ReadingPlace{100, 90}));
  UpOneLevel(f.c);
  EXPECT_EQ(ed().text, page);
  EXPECT_EQ(Place(), (ReadingPlace{onC, 180}));

  // Following a link again makes the level below anew: its texts start at the top.
  FollowLink(f.c);
  EXPECT_EQ(Place(), (ReadingPlace{1, 0}));
}

}  // namespace
}  // namespace nudax
