// The control's own keys: typing, line ends, deleting, every move with and without Shift, the
// clipboard and undo keys; menu shortcuts win over them; input methods; the Latin-1 refusal.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include "EditorFixture.h"
#include "platform/LineEnd.h"
#include "text/view/EditorMessages.h"

namespace nudax {
namespace {

// Presses keys, types text and sends input method events to a shown editor control, then checks
// the bytes, anchor and caret that result. The first test plays a table: a row gives a text, a
// selection and strokes to send in order, and states the outcome. The tests after it cover what
// such a row cannot hold: scrolling, resizing, shortcuts owned by the window, undo against the
// save point, refused characters and composing. They share the fixture's control, window and
// recorded events and statuses. Positions are byte offsets, so one shown character can move the
// caret by many.
struct Stroke {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  // A non-null pointer here decides how the stroke is sent; key and mods are then not looked at.
  const char* typed = nullptr;  // typed text instead of a key
};

Stroke K(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { return {key, mods, nullptr}; }
// Keeps the pointer and copies nothing, so the text must outlive the stroke; the table passes
// string literals, which do.
Stroke T(const char* text) { return {Qt::Key_unknown, Qt::NoModifier, text}; }

constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;

struct KeyCase {
  const char* name;
  std::string text;
  // Byte offsets into text. The anchor may lie behind the caret: 3 and 1 select the same bytes as
  // 1 and 3, but with the caret at the front.
  Pos anchor, caret;
  std::vector<Stroke> keys;
  std::string want;
  // Both ends are stated so that a selection's direction is tested too: Shift+Up from 7 in
  // "abc\r\ndef" must leave the anchor at 7 and the caret at 2.
  Pos wantAnchor, wantCaret;
  int width = 0;  // cells; 0 keeps the control's width
};

class Keys : public test_support::EditorFixture {};

TEST_F(Keys, EditAndMoveAsTheTableSays) {
  const std::string e = "\xc3\xa9";         // é
  // The platform's line end may be one byte or two, so the rows that use it compute their
  // positions: Enter after "ab" ends at 2 + nlSize, which is 3 for LF and 4 for CR LF.
  const std::string nl(PlatformLineEnd());  // Enter in a text without line ends
  const Pos nlSize = static_cast<Pos>(nl.size());
  const std::string acute = "e\xcc\x81";                         // e and a combining acute
  // Two code points of four bytes each, so Right from 1 must land on 9; stopping at 5 would split
  // the sequence.
  const std::string thumb = "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd";  // with a skin tone
  // Three emoji of four bytes and two joiners of three make 18 bytes, hence the caret at 19 after
  // a leading "a".
  const std::string family = "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7";
  // A flag is a pair of four-byte regional indicators. Two flags in a row are four indicators with
  // nothing between them, so the control has to pair them from the start: two presses go to 8 and
  // then 16.
  const std::string flag = "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa";
  const std::string heart = "\xe2\x9d\xa4\xef\xb8\x8f";  // with VS16
  // Offset 10 in "aaaa bbbb cccc" wrapped at 10 cells is both the end of the first row and the
  // start of the second. After End the caret belongs to the first, so Shift+Home goes to 0, while
  // Home from 12 goes to 10. Down keeps the column it set out from: from 4 it passes through the
  // short "ab" and still reaches 12 + 4 = 16. Over wide characters, cell 3 falls inside the second
  // one, and the caret goes to its far side, 5 + 6 = 11.
  const KeyCase cases[] = {
      {"Right steps over a thumbs-up with its skin tone",
       "a" + thumb + "b",
       1,
       1,
       {K(Qt::Key_Right)},
       "a" + thumb + "b",
       9,
       9},
      {"Left steps over a family joined by ZWJ", "a" + family, 19, 19, {K(Qt::Key_Left)}, "a" + family, 1, 1},
      {"Right steps over one flag at a time",
       flag + flag,
       0,
       0,
       {K(Qt::Key_Right), K(Qt::Key_Right)},
       flag + flag,
       16,
       16},
      {"Left steps over a letter and its mark", "x" + acute, 4, 4, {K(Qt::Key_Left)}, "x" + acute, 1, 1},
      {"Shift+Right selects a heart with its VS16", heart + "z", 0, 0, {K(Qt::Key_Right, kShift)}, heart + "z", 0, 6},
      {"Backspace takes a family whole", "a" + family, 19, 19, {K(Qt::Key_Backspace)}, "a", 1, 1},
      {"Backspace takes a letter with its mark", "x" + acute, 4, 4, {K(Qt::Key_Backspace)}, "x", 1, 1},
      {"Backspace takes a skin-tone sequence whole", thumb + thumb, 16, 16, {K(Qt::Key_Backspace)}, thumb, 8, 8},
      {"Delete takes a flag whole", flag + "b", 0, 0, {K(Qt::Key_Delete)}, "b", 0, 0},
      {"Delete takes a heart with its VS16", heart + "z", 0, 0, {K(Qt::Key_Delete)}, "z", 0, 0},
      {"Delete takes Hangul jamo as one syllable",
       "\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8!",
       0,
       0,
       {K(Qt::Key_Delete)},
       "!",
       0,
       0},
      {"Ctrl+Right treats emoji as a word of their own",
       "hi" + thumb + thumb + " x",
       0,
       0,
       {K(Qt::Key_Right, kCtrl)},
       "hi" + thumb + thumb + " x",
       2,
       2},
      {"Down keeps the column over wide characters",
       "abcd\n\xe6\xbc\xa2\xe5\xad\x97",
       3,
       3,
       {K(Qt::Key_Down)},
       "abcd\n\xe6\xbc\xa2\xe5\xad\x97",
       11,
       11},
      {"typing at the caret", "ac", 1, 1, {T("b")}, "abc", 2, 2},
      {"typing replaces the selection", "axxc", 1, 3, {T("b")}, "abc", 2, 2},
      {"typing UTF-8", "ab", 1, 1, {T("\xc3\xa9")}, "a" + e + "b", 3, 3},
      {"Tab types a TAB", "ab", 1, 1, {K(Qt::Key_Tab)}, "a\tb", 2, 2},
      {"Enter in an LF text", "a\nb", 3, 3, {K(Qt::Key_Return)}, "a\nb\n", 4, 4},
      {"Enter in a CR LF text", "a\r\nb\nc", 0, 0, {K(Qt::Key_Return)}, "\r\na\r\nb\nc", 2, 2},
      {"Enter in a text without line ends takes the platform's",
       "ab",
       2,
       2,
       {K(Qt::Key_Enter)},
       "ab" + nl,
       2 + nlSize,
       2 + nlSize},
      {"Enter replaces the selection", "aXb", 1, 2, {K(Qt::Key_Return)}, "a" + nl + "b", 1 + nlSize, 1 + nlSize},
      {"Backspace takes a CR LF whole", "a\r\nb", 3, 3, {K(Qt::Key_Backspace)}, "ab", 1, 1},
      {"Backspace takes a UTF-8 character whole", "a" + e, 3, 3, {K(Qt::Key_Backspace)}, "a", 1, 1},
      {"Backspace at the start does nothing", "ab", 0, 0, {K(Qt::Key_Backspace)}, "ab", 0, 0},
      {"Backspace removes the selection", "abcd", 1, 3, {K(Qt::Key_Backspace)}, "ad", 1, 1},
      {"Delete takes a CR LF whole", "a\r\nb", 1, 1, {K(Qt::Key_Delete)}, "ab", 1, 1},
      {"Delete removes the selection", "abcd", 3, 1, {K(Qt::Key_Delete)}, "ad", 1, 1},
      {"Ctrl+Backspace takes a word", "one two", 7, 7, {K(Qt::Key_Backspace, kCtrl)}, "one ", 4, 4},
      {"Ctrl+Delete takes a word", "one two", 0, 0, {K(Qt::Key_Delete, kCtrl)}, "two", 0, 0},
      {"Right steps over a CR LF", "a\r\nb", 1, 1, {K(Qt::Key_Right)}, "a\r\nb", 3, 3},
      {"Left steps over a UTF-8 character", "a" + e, 3, 3, {K(Qt::Key_Left)}, "a" + e, 1, 1},
      {"Shift+Right extends", "abc", 0, 0, {K(Qt::Key_Right, kShift), K(Qt::Key_Right, kShift)}, "abc", 0, 2},
      {"Left ends a selection at its start", "abcd", 1, 3, {K(Qt::Key_Left)}, "abcd", 1, 1},
      {"Right ends a selection at its end", "abcd", 3, 1, {K(Qt::Key_Right)}, "abcd", 3, 3},
      {"Ctrl+Right goes to the next word", "one two", 0, 0, {K(Qt::Key_Right, kCtrl)}, "one two", 4, 4},
      {"Ctrl+Shift+Left selects the word before", "one two", 7, 7, {K(Qt::Key_Left, kCtrl | kShift)}, "one two", 7, 4},
      {"Home and End of a wrapped row", "aaaa bbbb cccc", 12, 12, {K(Qt::Key_Home)}, "aaaa bbbb cccc", 10, 10, 10},
      {"End stays on its row, so typing goes there",
       "aaaa bbbb cccc",
       2,
       2,
       {K(Qt::Key_End), T("X")},
       "aaaa bbbb Xcccc",
       11,
       11,
       10},
      {"Shift+Home after End selects the row",
       "aaaa bbbb cccc",
       2,
       2,
       {K(Qt::Key_End), K(Qt::Key_Home, kShift)},
       "aaaa bbbb cccc",
       10,
       0,
       10},
      {"Down goes by visual row", "aaaa bbbb cccc", 2, 2, {K(Qt::Key_Down)}, "aaaa bbbb cccc", 12, 12, 10},
      {"Down keeps the column over a short line",
       "abcdef\r\nab\r\nabcdef",
       4,
       4,
       {K(Qt::Key_Down), K(Qt::Key_Down)},
       "abcdef\r\nab\r\nabcdef",
       16,
       16},
      {"Shift+Up extends by a row", "abc\r\ndef", 7, 7, {K(Qt::Key_Up, kShift)}, "abc\r\ndef", 7, 2},
      {"Up in the first row goes to the start", "abc", 2, 2, {K(Qt::Key_Up)}, "abc", 0, 0},
      {"Down in the last row goes to the end", "abc", 1, 1, {K(Qt::Key_Down)}, "abc", 3, 3},
      {"Ctrl+End and Ctrl+Home", "ab\r\ncd", 1, 1, {K(Qt::Key_End, kCtrl)}, "ab\r\ncd", 6, 6},
      {"Ctrl+Shift+Home selects to the start", "ab\r\ncd", 5, 5, {K(Qt::Key_Home, kCtrl | kShift)}, "ab\r\ncd", 5, 0},
      {"Ctrl+A selects everything", "ab\r\ncd", 1, 1, {K(Qt::Key_A, kCtrl)}, "ab\r\ncd", 0, 6},
      {"Ctrl+Z undoes, Ctrl+Shift+Z redoes", "abc", 3, 3, {T("x"), K(Qt::Key_Z, kCtrl)}, "abc", 3, 3},
      {"Ctrl+Shift+Z redoes", "abc", 3, 3, {T("x"), K(Qt::Key_Z, kCtrl), K(Qt::Key_Z, kCtrl | kShift)}, "abcx", 4, 4},
  };
  for (const KeyCase& k : cases) {
    SCOPED_TRACE(k.name);
    // The rows share one control, so the margin is put far out before each of them; otherwise a
    // row without a width could inherit the narrow wrap of the row before.
    ed->SetRightMargin(100000);
    if (k.width) WrapAt(k.width);
    Load(k.text);
    // Set after the load, because the offsets belong to the new text.
    Select(k.anchor, k.caret);
    for (const Stroke& s : k.keys) {
      // Typed text goes in as Unicode characters, which lets a row enter é without a key for it;
      // everything else is a real key press with its modifiers.
      if (s.typed)
        Type(QString::fromUtf8(s.typed));
      else
        QTest::keyClick(ed, s.key, s.mods);
    }
    EXPECT_EQ(Text(), k.want);
    EXPECT_EQ(ed->Anchor(), k.wantAnchor);
    EXPECT_EQ(ed->Caret(), k.wantCaret);
  }
}

// One press of Right or Left a character as the row shows it: a row of 28 characters, emoji
// sequences, flags, marks and wide characters among them, takes 28 presses each way.
TEST_F(Keys, ArrowsCrossEachShownCharacterInOnePress) {
  // The literals are split where a letter such as "c" or "e" follows an escape: a hex escape takes
  // in every hex digit after it, so "\xbd" and "c" in one literal would not give the intended
  // bytes.
  const std::string row = std::string("ab") + "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd" + "c" +
                          "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7" +
                          "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xab\xf0\x9f\x87\xb7" + "e\xcc\x81" +
                          "\xe6\xbc\xa2" + "\xe2\x9d\xa4\xef\xb8\x8f" + "1\xef\xb8\x8f\xe2\x83\xa3" + "\t" +
                          "\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8" + "xyz" + "\xf0\x9f\x98\x80" + " end" + "\xcc\x81" +
                          "!?" + "\xe2\x98\x9d\xf0\x9f\x8f\xbd" + "." + "\xc3\xa9" + "ok";
  // Counted as shown: a, b, thumb, c, family make 5; two flags, the marked e, the wide character
  // and the heart 10; keycap, TAB, Hangul syllable, x, y, z 16; the face, the space, e, n and the
  // marked d 21; then !, ?, the pointing hand, the full stop, é, o and k give 28.
  const int shown = 28;
  Load(row);
  ASSERT_EQ(ed->view().RowCount(), 1);
  int presses = 0;
  // The limit ends the loop if the caret gets stuck, so the test fails on the count instead of
  // hanging.
  while (ed->Caret() < ed->Length() && presses < 100) {
    QTest::keyClick(ed, Qt::Key_Right);
    ++presses;
  }
  EXPECT_EQ(presses, shown);
  presses = 0;
  while (ed->Caret() > 0 && presses < 100) {
    QTest::keyClick(ed, Qt::Key_Left);
    ++presses;
  }
  EXPECT_EQ(presses, shown);
}

TEST_F(Keys, PageDownAndUpMoveByTheShownRows) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  Load(text);
  // A page is one row less than the control shows, so one row stays in sight from page to page.
  const Pos page = ed->VisibleRows() - 1;
  ASSERT_GT(page, 2);
  // Moves to column 1 first, since from column 0 a lost column would go unnoticed.
  QTest::keyClick(ed, Qt::Key_Right);
  QTest::keyClick(ed, Qt::Key_PageDown);
  EXPECT_EQ(ed->document().LineOfPos(ed->Caret()), page);
  EXPECT_EQ(ed->Caret() - ed->document().LineStart(page), 1);  // the column is kept
  EXPECT_EQ(ed->TopRow(), page);
  QTest::keyClick(ed, Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(ed->document().LineOfPos(ed->Caret()), 2 * page);
  EXPECT_EQ(ed->Anchor(), ed->document().LineStart(page) + 1);
  QTest::keyClick(ed, Qt::Key_PageUp);
  EXPECT_EQ(ed->document().LineOfPos(ed->Caret()), page);
  // The caret stays in view however far it goes.
  QTest::keyClick(ed, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(ed->Caret(), ed->Length());
  EXPECT_GE(ed->view().RowOfPos(ed->Caret()), ed->TopRow());
  EXPECT_LT(ed->view().RowOfPos(ed->Caret()), ed->TopRow() + ed->VisibleRows());
  QTest::keyClick(ed, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(ed->TopRow(), 0);
}

// A caret in view stays in view when the control gets smaller or narrower, whichever way it got
// there; a caret scrolled out of view does not pull the view back.
TEST_F(Keys, TheCaretStaysInViewThroughAResize) {
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += "line " + std::to_string(i) + " of some words to wrap\r\n";
  const std::string longLine = std::string(3000, 'w') + " end";
  const struct Case {
    const char* name;
    // Refers to the strings above without copying them, so they must be declared before the table
    // and outlive it.
    const std::string& text;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int presses;  // -1: down to the last row in view
    QSize size;   // the control's new size
    bool scrolledAway;
  } cases[] = {
      {"Ctrl+End, then lower", lines, Qt::Key_End, Qt::ControlModifier, 1, {480, 120}, false},
      {"Ctrl+End, then narrower", lines, Qt::Key_End, Qt::ControlModifier, 1, {200, 320}, false},
      {"Ctrl+End in one long line, then narrower and lower",
       longLine,
       Qt::Key_End,
       Qt::ControlModifier,
       1,
       {160, 100},
       false},
      {"Down to the last row in view, then lower", lines, Qt::Key_Down, Qt::NoModifier, -1, {480, 100}, false},
      {"Ctrl+End, then scrolled to the top and lower", lines, Qt::Key_End, Qt::ControlModifier, 1, {480, 120}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The case before left the control smaller. The full size has to be back before VisibleRows is
    // read for the number of presses.
    ed->setGeometry(0, 0, 480, 320);
    Load(k.text);
    // The caret starts in the first row, so with 20 rows in view 19 presses bring it to the last
    // one without scrolling.
    const int presses = k.presses < 0 ? ed->VisibleRows() - 1 : k.presses;
    for (int i = 0; i < presses; ++i) QTest::keyClick(ed, k.key, k.mods);
    // Shows the start of the text while the caret stays at its end, out of view.
    if (k.scrolledAway) ed->ScrollToShow(0);
    const Pos top = ed->TopRow();
    ed->setGeometry(QRect(QPoint(0, 0), k.size));
    QApplication::processEvents();
    // Looked up after the resize, because a narrower control wraps the text into more rows and the
    // caret's row number changes with them.
    const Pos row = ed->view().RowOfPos(ed->Caret());
    if (k.scrolledAway) {
      EXPECT_EQ(ed->TopRow(), top);
      continue;
    }
    EXPECT_GE(row, ed->TopRow());
    EXPECT_LT(row, ed->TopRow() + ed->VisibleRows());
  }
}

TEST_F(Keys, MenuShortcutsWinAndReleasedKeysAreLeftAlone) {
  // The window's actions own Ctrl+D and Ctrl+A: their keys run them, whatever the control would do.
  int runs = 0, selectAlls = 0;
  auto* own = new QAction(top.get());
  own->setShortcut(QKeySequence("Ctrl+D"));
  // An action's shortcut works only once the action is added to a widget; being its child is not
  // enough.
  top->addAction(own);
  QObject::connect(own, &QAction::triggered, [&] { ++runs; });
  auto* all = new QAction(top.get());
  all->setShortcut(QKeySequence("Ctrl+A"));
  top->addAction(all);
  QObject::connect(all, &QAction::triggered, [&] { ++selectAlls; });
  Load("line\r\n");
  QTest::keyClick(ed, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Text(), "line\r\n");
  QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(selectAlls, 1);
  // The selection is still empty, so the control did not act on the key as well as the action.
  EXPECT_EQ(ed->SelLength(), 0);
  // Once the action is gone the key is the control's again.
  delete all;
  QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(ed->SelLength(), 6);
  // A released key is never the control's.
  ed->SetSelStart(6);
  QTest::keyClicks(ed, "x");
  // The "x" just typed could be undone, so a Ctrl+Z that still reached the control's undo would
  // show as a missing "x".
  ed->ReleaseKeys({QKeySequence("Ctrl+Z")});
  QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "line\r\nx");
  // Ctrl+Y is not the control's redo.
  ed->Undo();
  // The undo just made leaves something to redo, so the "x" would come back if this key redid it.
  QTest::keyClick(ed, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Text(), "line\r\n");
}

TEST_F(Keys, TheWindowsKeysFollowItsActionsAsTheyChange) {
  // What the window's actions own is kept between keys: each change below must be seen by the
  // next key, whichever way the action changed.
  Load("line\r\n");
  auto* own = new QAction(top.get());
  own->setShortcut(QKeySequence("Ctrl+A"));
  top->addAction(own);
  auto* holder = new QWidget(top.get());  // as a menu: it holds an action from the start
  holder->addAction(new QAction(holder));
  int runs = 0;
  QObject::connect(own, &QAction::triggered, [&] { ++runs; });
  // Tells who got Ctrl+A. The selection is emptied first, or the 6 bytes selected by an earlier
  // call would pass for the control's answer in the next one.
  auto selectAll = [&] {
    ed->SetSelStart(0);
    QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
    return ed->SelLength() == 6 ? "control" : "action";
  };
  EXPECT_STREQ(selectAll(), "action");
  // Disabled, the action owns its key no longer; enabled again, it does.
  own->setEnabled(false);
  EXPECT_STREQ(selectAll(), "control");
  own->setEnabled(true);
  EXPECT_STREQ(selectAll(), "action");
  // Given another key, it leaves the old one.
  own->setShortcut(QKeySequence("Ctrl+D"));
  EXPECT_STREQ(selectAll(), "control");
  // An action added later to what holds actions already, as a menu given one more entry.
  auto* later = new QAction(holder);
  later->setShortcut(QKeySequence("Ctrl+A"));
  holder->addAction(later);
  EXPECT_STREQ(selectAll(), "action");
  delete later;
  EXPECT_STREQ(selectAll(), "control");
  // Only the first call and the one after enabling it again ran this action; in the others it was
  // disabled, had another key or had left Ctrl+A to the later action.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(Text(), "line\r\n");
}

TEST_F(Keys, TypingIsOneUndoStepPerWordAndUndoComesBackToTheSavePoint) {
  Load("abc");
  events.clear();
  ed->SetSelStart(3);
  QTest::keyClicks(ed, "xy");
  // Two characters, one event: leaving the save point is reported once, not for each change.
  EXPECT_EQ(events, (std::vector<std::string>{"Save:0"}));
  QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(events.back(), "Save:1");
  QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Text(), "abcxy");
  EXPECT_EQ(events.back(), "Save:0");
  // A save makes this text the save point: undo leaves it, redo comes back.
  ed->SetSavePoint();
  QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(events.back(), "Save:0");
  QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(events.back(), "Save:1");
  // A caret move ends a typing step.
  QTest::keyClicks(ed, "1");
  QTest::keyClick(ed, Qt::Key_Left);
  QTest::keyClicks(ed, "2");
  QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
  // Left put the caret before the "1", so the text was "abcxy21"; the undo takes back the "2"
  // alone, as a step of its own.
  EXPECT_EQ(Text(), "abcxy1");
}

TEST_F(Keys, ALatin1TextRefusesCharactersOutsideLatin1) {
  // A lone E9 byte at the end is not valid UTF-8, which makes this a Latin-1 text.
  const std::string latin1 = "caf\xe9";
  Load(latin1);
  ASSERT_EQ(ed->encoding(), Encoding::Latin1);
  ed->SetSelStart(4);
  Type(QString::fromUtf8("\xe2\x82\xac"));  // €
  EXPECT_EQ(Text(), latin1);
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0], messages::kLatin1Refusal);
  Type(QString::fromUtf8("\xc3\xbc"));  // ü is Latin-1: one byte
  EXPECT_EQ(Text(), latin1 + "\xfc");
  QGuiApplication::clipboard()->setText(QString::fromUtf8("x\xe2\x82\xac"));
  QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
  // The paste is refused as a whole: the "x" before the euro sign would fit, but does not go in
  // either.
  EXPECT_EQ(Text(), latin1 + "\xfc");
  EXPECT_EQ(statuses.size(), 2u);
  QInputMethodEvent im;
  im.setCommitString(QString::fromUtf8("\xe4\xbd\xa0"));  // 你
  QApplication::sendEvent(ed, &im);
  EXPECT_EQ(Text(), latin1 + "\xfc");
  // Typing, pasting and an input method's commit each added one status; the accepted ü added none.
  EXPECT_EQ(statuses.size(), 3u);
}

TEST_F(Keys, InputMethodsComposeAtTheCaret) {
  Load("ab");
  ed->SetSelStart(1);
  {
    // The attribute places the composing cursor after both letters; its length of 1 means that the
    // cursor is shown.
    QInputMethodEvent compose(QStringLiteral("ni"), {{QInputMethodEvent::Cursor, 2, 1, {}}});
    QApplication::sendEvent(ed, &compose);
  }
  EXPECT_EQ(ed->Preedit(), "ni");
  EXPECT_EQ(Text(), "ab");  // composing changes no byte yet
  {
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xe4\xbd\xa0"));
    QApplication::sendEvent(ed, &commit);
  }
  EXPECT_EQ(ed->Preedit(), "");
  EXPECT_EQ(Text(),
            "a\xe4\xbd\xa0"
            "b");
  // The committed character takes three bytes in UTF-8, so the caret goes from 1 to 4.
  EXPECT_EQ(ed->Caret(), 4);
  {
    // A commit that replaces the character before the caret.
    QInputMethodEvent fix;
    // Start and length count characters of the text, not bytes: -1 and 1 replace the whole
    // three-byte character before the caret.
    fix.setCommitString(QStringLiteral("Z"), -1, 1);
    QApplication::sendEvent(ed, &fix);
  }
  EXPECT_EQ(Text(), "aZb");
  // Committed text replaces a selection, as typing does.
  Select(0, 1);
  QInputMethodEvent over;
  over.setCommitString(QStringLiteral("Q"));
  QApplication::sendEvent(ed, &over);
  EXPECT_EQ(Text(), "QZb");
  // What an input method asks: the caret's row and where the caret is in it.
  WrapAt(10);
  Load("aaaa bbbb cccc");
  ed->SetSelStart(12);
  EXPECT_EQ(ed->inputMethodQuery(Qt::ImSurroundingText).toString(), "cccc");
  // Counted from the start of the caret's row, not of the line: the second row begins at 10, so 12
  // is 2.
  EXPECT_EQ(ed->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
  const QRect caret = ed->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // The query answers in the control's own coordinates, so the point in the viewport is mapped to
  // them before the two are compared.
  const QPoint expect = ed->viewport()->mapTo(ed, At(1, 2));
  EXPECT_NEAR(caret.left(), expect.x(), 1);
  EXPECT_LE(caret.top(), expect.y());
  EXPECT_GE(caret.bottom(), expect.y());
}

}  // namespace
}  // namespace nudax
