// The view model's key commands without a widget: moves, extending, deletes, Enter, the rows in
// view with PgDn and PgUp, the goal column over short lines, and what a change does to the caret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LineEnd.h"
#include "text/view/TextView.h"

namespace nudax {
namespace {

using Move = TextView::Move;

// A document wrapped at `width` cells, shown `rows` rows at a time.
struct Shown {
  Document doc;
  TextView view{&doc};
  Shown(std::string_view text, int width = 80, Pos rows = 10) {
    doc.SetText(text);
    view.SetRowsInView(rows);
    view.Layout(width);
  }
  // Makes an edit the view asks for as the widget does, the caret after it.
  void Apply(const TextView::Edit& e) {
    if (!e.any) return;
    if (e.closeGroup) doc.CloseUndoGroup();
    doc.Replace(e.start, e.end - e.start, e.bytes, e.kind);
    const Pos caret = e.start + static_cast<Pos>(e.bytes.size());
    view.PlaceCaret(caret, caret);
  }
};

struct MoveCase {
  const char* what;
  std::string text;
  int width;
  Pos anchor, caret;
  std::vector<Move> moves;
  bool extend;
  Pos wantAnchor, wantCaret;
};

TEST(ViewModel, MovesAsTheTableSays) {
  const std::string e = "\xc3\xa9";                     // é, two bytes
  const std::string wide = "\xe6\xbc\xa2\xe5\xad\x97";  // two wide characters
  const MoveCase cases[] = {
      {"Right steps over a CR LF", "a\r\nb", 80, 1, 1, {Move::Right}, false, 3, 3},
      {"Left steps over a UTF-8 character", "a" + e, 80, 3, 3, {Move::Left}, false, 1, 1},
      {"Left at the start stays", "ab", 80, 0, 0, {Move::Left}, false, 0, 0},
      {"Right at the end stays", "ab", 80, 2, 2, {Move::Right}, false, 2, 2},
      {"Left ends a selection at its start", "abcd", 80, 1, 3, {Move::Left}, false, 1, 1},
      {"Right ends a selection at its end", "abcd", 80, 3, 1, {Move::Right}, false, 3, 3},
      {"Shift+Right extends", "abc", 80, 0, 0, {Move::Right, Move::Right}, true, 0, 2},
      {"Shift+Left extends a selection past its anchor", "abcd", 80, 2, 3, {Move::Left, Move::Left}, true, 2, 1},
      {"Ctrl+Right goes to the next word", "one two", 80, 0, 0, {Move::WordRight}, false, 4, 4},
      {"Ctrl+Shift+Left selects the word before", "one two", 80, 7, 7, {Move::WordLeft}, true, 7, 4},
      {"Home of a wrapped row", "aaaa bbbb cccc", 5, 12, 12, {Move::Home}, false, 10, 10},
      {"Shift+Home after End selects the row", "aaaa bbbb cccc", 5, 2, 2, {Move::End, Move::Home}, true, 2, 0},
      {"Down goes by visual row", "aaaa bbbb cccc", 5, 2, 2, {Move::Down}, false, 7, 7},
      {"Down keeps the column over wide characters", "abcd\n" + wide, 80, 3, 3, {Move::Down}, false, 11, 11},
      {"Down keeps the goal column over a short line",
       "abcdef\r\nab\r\nabcdef",
       80,
       4,
       4,
       {Move::Down, Move::Down},
       false,
       16,
       16},
      {"Up keeps the goal column over a short line",
       "abcdef\r\nab\r\nabcdef",
       80,
       17,
       17,
       {Move::Up, Move::Up},
       false,
       5,
       5},
      {"Shift+Up extends by a row", "abc\r\ndef", 80, 7, 7, {Move::Up}, true, 7, 2},
      {"Up in the first row goes to the start", "abc", 80, 2, 2, {Move::Up}, false, 0, 0},
      {"Down in the last row goes to the end", "abc", 80, 1, 1, {Move::Down}, false, 3, 3},
      {"Ctrl+End", "ab\r\ncd", 80, 1, 1, {Move::DocEnd}, false, 6, 6},
      {"Ctrl+Shift+Home selects to the start", "ab\r\ncd", 80, 5, 5, {Move::DocStart}, true, 5, 0},
  };
  for (const MoveCase& c : cases) {
    Shown s(c.text, c.width);
    s.view.PlaceCaret(c.anchor, c.caret);
    for (Move m : c.moves) s.view.RunMove(m, c.extend);
    EXPECT_EQ(s.view.Anchor(), c.wantAnchor) << c.what;
    EXPECT_EQ(s.view.Caret(), c.wantCaret) << c.what;
  }
}

TEST(ViewModel, EndAtARowBreakShowsTheCaretOnTheEarlierRow) {
  Shown s("aaaa bbbb cccc", 5);
  s.view.PlaceCaret(2, 2);
  s.view.RunMove(Move::End, false);
  EXPECT_EQ(s.view.Caret(), 5);
  EXPECT_TRUE(s.view.CaretAtEnd());
  EXPECT_EQ(s.view.CaretRow(), 0);
  // Placing the caret forgets it: the same position shows at the start of the next row.
  s.view.PlaceCaret(5, 5);
  EXPECT_FALSE(s.view.CaretAtEnd());
  EXPECT_EQ(s.view.CaretRow(), 1);
}

struct EditCase {
  const char* what;
  std::string text;
  Pos anchor, caret;
  enum { Back, WordBack, Forward, WordForward, Enter } key;
  std::string want;
  Pos wantCaret;
};

TEST(ViewModel, DeletesAndEnterAsTheTableSays) {
  const std::string e = "\xc3\xa9";
  const std::string nl(PlatformLineEnd());  // Enter in a text without line ends
  const Pos nlSize = static_cast<Pos>(nl.size());
  const EditCase cases[] = {
      {"Backspace takes a CR LF whole", "a\r\nb", 3, 3, EditCase::Back, "ab", 1},
      {"Backspace takes a UTF-8 character whole", "a" + e, 3, 3, EditCase::Back, "a", 1},
      {"Backspace at the start does nothing", "ab", 0, 0, EditCase::Back, "ab", 0},
      {"Backspace removes the selection", "abcd", 1, 3, EditCase::Back, "ad", 1},
      {"Delete takes a CR LF whole", "a\r\nb", 1, 1, EditCase::Forward, "ab", 1},
      {"Delete at the end does nothing", "ab", 2, 2, EditCase::Forward, "ab", 2},
      {"Delete removes the selection", "abcd", 3, 1, EditCase::Forward, "ad", 1},
      {"Ctrl+Backspace takes a word", "one two", 7, 7, EditCase::WordBack, "one ", 4},
      {"Ctrl+Delete takes a word", "one two", 0, 0, EditCase::WordForward, "two", 0},
      {"Enter in an LF text", "a\nb", 3, 3, EditCase::Enter, "a\nb\n", 4},
      {"Enter in a CR LF text", "a\r\nb\nc", 0, 0, EditCase::Enter, "\r\na\r\nb\nc", 2},
      {"Enter in a text without line ends takes the platform's", "ab", 2, 2, EditCase::Enter, "ab" + nl, 2 + nlSize},
      {"Enter in an empty text takes the platform's", "", 0, 0, EditCase::Enter, nl, nlSize},
      {"Enter in a CR text", "a\rb", 3, 3, EditCase::Enter, "a\rb\r", 4},
      {"Enter replaces the selection", "aXb", 1, 2, EditCase::Enter, "a" + nl + "b", 1 + nlSize},
  };
  for (const EditCase& c : cases) {
    Shown s(c.text);
    s.view.PlaceCaret(c.anchor, c.caret);
    switch (c.key) {
      case EditCase::Back:
        s.Apply(s.view.DeleteBack(false));
        break;
      case EditCase::WordBack:
        s.Apply(s.view.DeleteBack(true));
        break;
      case EditCase::Forward:
        s.Apply(s.view.DeleteForward(false));
        break;
      case EditCase::WordForward:
        s.Apply(s.view.DeleteForward(true));
        break;
      case EditCase::Enter:
        s.Apply(s.view.LineEnd());
        break;
    }
    EXPECT_EQ(std::string(s.doc.Text()), c.want) << c.what;
    EXPECT_EQ(s.view.Caret(), c.wantCaret) << c.what;
    EXPECT_EQ(s.view.Anchor(), c.wantCaret) << c.what;
  }
}

TEST(ViewModel, ASelectionDeletedIsAnUndoStepOfItsOwn) {
  Shown s("abcd");
  s.view.PlaceCaret(4, 4);
  s.Apply(s.view.Typed("x"));
  s.view.PlaceCaret(1, 3);
  const TextView::Edit e = s.view.DeleteBack(false);
  EXPECT_TRUE(e.closeGroup);
  EXPECT_EQ(e.kind, EditKind::Command);
  s.Apply(e);
  EXPECT_EQ(std::string(s.doc.Text()), "adx");
  Pos caret = 0;
  ASSERT_TRUE(s.doc.Undo(&caret));
  EXPECT_EQ(std::string(s.doc.Text()), "abcdx");
}

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

TEST(ViewModel, PageDownAndUpMoveByTheShownRowsLessOne) {
  Shown s(Lines(100), 80, 10);
  s.view.PlaceCaret(2, 2);  // column 2 of line 0
  TextView::Moved m = s.view.RunMove(Move::PageDown, false);
  EXPECT_TRUE(m.scrolled);
  EXPECT_EQ(s.view.TopRow(), 9);
  EXPECT_EQ(s.doc.LineOfPos(s.view.Caret()), 9);
  EXPECT_EQ(s.view.Caret() - s.doc.LineStart(9), 2);
  s.view.RunMove(Move::PageDown, true);
  EXPECT_EQ(s.view.TopRow(), 18);
  EXPECT_EQ(s.doc.LineOfPos(s.view.Caret()), 18);
  EXPECT_EQ(s.view.Anchor(), s.doc.LineStart(9) + 2);
  s.view.RunMove(Move::PageUp, false);
  EXPECT_EQ(s.view.TopRow(), 9);
  EXPECT_EQ(s.doc.LineOfPos(s.view.Caret()), 9);
  // At the last page the view stops; the caret goes on to the last row, then to the end.
  for (int i = 0; i < 20; ++i) s.view.RunMove(Move::PageDown, false);
  EXPECT_EQ(s.view.TopRow(), s.view.MaxTopRow());
  EXPECT_EQ(s.view.Caret(), s.doc.Length());
}

TEST(ViewModel, TheCaretIsKeptInViewByAsLittleAsItTakes) {
  Shown s(Lines(100), 80, 10);
  s.view.PlaceCaret(0, 0);
  for (int i = 0; i < 12; ++i) s.view.RunMove(Move::Down, false);
  EXPECT_EQ(s.view.CaretRow(), 12);
  EXPECT_EQ(s.view.TopRow(), 3);  // the caret's row is the last in view
  for (int i = 0; i < 5; ++i) s.view.RunMove(Move::Up, false);
  EXPECT_EQ(s.view.TopRow(), 3);
  s.view.RunMove(Move::DocStart, false);
  EXPECT_EQ(s.view.TopRow(), 0);
  EXPECT_TRUE(s.view.ShowInMiddle(s.doc.LineStart(50)));
  EXPECT_EQ(s.view.TopRow(), 45);
  EXPECT_TRUE(s.view.InView(s.doc.LineStart(54)));
  EXPECT_FALSE(s.view.InView(s.doc.LineStart(55)));
  EXPECT_TRUE(s.view.SetTopRow(-5));  // as far as the rows allow
  EXPECT_EQ(s.view.TopRow(), 0);
  EXPECT_TRUE(s.view.SetTopRow(1000));
  EXPECT_EQ(s.view.TopRow(), s.view.MaxTopRow());
}

TEST(ViewModel, AChangeMovesTheCaretWithItsText) {
  Shown s("hello world");
  s.view.PlaceCaret(6, 11);
  s.doc.Replace(0, 0, "say ");  // before both: both move
  EXPECT_EQ(s.view.Anchor(), 10);
  EXPECT_EQ(s.view.Caret(), 15);
  s.doc.Replace(8, 5, "");  // the anchor inside the removed bytes goes to their start
  EXPECT_EQ(s.view.Anchor(), 8);
  EXPECT_EQ(s.view.Caret(), 10);
}

// An edit beside a place that makes it fall inside a character (another view's or a command's)
// moves it to that character's start; a caret placed after typed text that joined the character
// after it goes to that character's end. Either way the next key cannot split a character.
TEST(ViewModel, NoEditLeavesACaretInsideACharacter) {
  const std::string mark = "\xcc\x81", zwj = "\xe2\x80\x8d", heart = "\xe2\x9d\xa4";
  struct Case {
    const char* what;
    std::string text;
    Pos caret;
    Pos start, removed;
    std::string inserted;
    Pos wantCaret;
  } cases[] = {
      {"a combining mark put after it", "ab", 2, 2, 0, mark, 1},
      {"an LF put after the CR before it", "a\rb", 2, 2, 0, "\n", 1},
      {"a CR put before the LF after it", "a\nb", 1, 1, 0, "\r", 1},
      {"a joiner put after it", "a" + heart, 4, 4, 0, zwj + heart, 1},
      {"the space between a letter and a mark removed", "ab " + mark, 2, 2, 1, "", 1},
      {"a letter after it changes nothing", "ab", 2, 2, 0, "c", 2},
  };
  for (const Case& k : cases) {
    Shown s(k.text);
    s.view.PlaceCaret(k.caret, k.caret);
    s.doc.Replace(k.start, k.removed, k.inserted);
    EXPECT_EQ(s.view.Caret(), k.wantCaret) << k.what;
    EXPECT_EQ(s.view.Anchor(), k.wantCaret) << k.what;
  }
  // Typing a letter before a combining mark: one character of the two, the caret after it.
  Shown s(mark + "x");
  s.Apply(s.view.Typed("e"));
  EXPECT_EQ(s.view.Caret(), 3);
  s.view.PlaceCaret(1, 2);  // inside the character: to its end
  EXPECT_EQ(s.view.Anchor(), 3);
  EXPECT_EQ(s.view.Caret(), 3);
}

TEST(ViewModel, ANewWidthKeepsTheTopRowsFirstCharacterAndTheCaretInView) {
  Shown s(std::string(400, 'a'), 10, 5);  // 40 rows of 10
  s.view.PlaceCaret(205, 205);
  EXPECT_EQ(s.view.CaretRow(), 20);
  EXPECT_EQ(s.view.TopRow(), 16);
  s.view.Layout(5);  // 80 rows of 5: the top row's first character is 160
  EXPECT_EQ(s.view.RowAt(s.view.CaretRow()).start, 205);
  EXPECT_GE(s.view.CaretRow(), s.view.TopRow());
  EXPECT_LT(s.view.CaretRow(), s.view.TopRow() + 5);
  // Scrolled away from the caret, a new width does not bring it back.
  s.view.SetTopRow(0);
  s.view.Layout(20);
  EXPECT_EQ(s.view.TopRow(), 0);
}

TEST(ViewModel, SelectAllAndANewDocument) {
  Shown s("ab\r\ncd", 80);
  s.view.PlaceCaret(1, 1);
  s.view.SelectAll();
  EXPECT_EQ(s.view.SelStart(), 0);
  EXPECT_EQ(s.view.SelLength(), 6);
  Document other;
  other.SetText("x");
  s.view.SetDocument(&other);
  EXPECT_EQ(s.view.Caret(), 0);
  EXPECT_EQ(s.view.Anchor(), 0);
  EXPECT_EQ(s.view.TopRow(), 0);
  EXPECT_EQ(&s.view.doc(), &other);
}

}  // namespace
}  // namespace nudax
