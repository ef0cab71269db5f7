// The mouse on the control: clicks and their events, drag selection and autoscroll, double and
// triple clicks, Shift+click, the wheel, the context menu, the middle button, dropped files.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "EditorFixture.h"

namespace nudax {
namespace {

using Events = std::vector<std::string>;

class Mouse : public test_support::EditorFixture {};

TEST_F(Mouse, AClickPutsTheCaretAtTheNearestBoundaryThenRaisesMouseUpAndClick) {
  Load("abcdef\r\n\t|\r\n\xe4\xbd\xa0x");  // a TAB, and a wide character of two cells
  struct Case {
    Pos row;
    double cellX;
    Pos want;
  } cases[] = {
      {0, 2.2, 2},  {0, 2.7, 3},   // the left and the right half of 'c'
      {0, 30, 6},                  // past the end of the line: before its line end
      {1, 3.4, 8},  {1, 4.6, 9},   // the TAB's two halves
      {2, 0.6, 12}, {2, 1.4, 15},  // the wide character's two halves
      {5, 30, 16},                 // below the last row: the last row
  };
  for (const Case& k : cases) {
    events.clear();
    Click(At(k.row, k.cellX));
    EXPECT_EQ(ed->SelStart(), k.want) << k.row << " " << k.cellX;
    EXPECT_EQ(ed->SelLength(), 0);
    // MouseUp first, then Click with the caret already there.
    EXPECT_EQ(events, (Events{"MouseUp", "Click@" + std::to_string(k.want)}));
  }
}

TEST_F(Mouse, ADragSelectsAndIsNoClick) {
  Load("one two three");
  Press(Cell(0, 1));
  DragTo(Cell(0, 3));
  DragTo(Cell(0, 6));
  Release(Cell(0, 6));
  EXPECT_EQ(ed->Anchor(), 1);
  EXPECT_EQ(ed->Caret(), 6);
  EXPECT_EQ(events, (Events{"MouseUp"}));
  // Shift+click extends from the anchor.
  events.clear();
  Click(Cell(0, 9), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(ed->Anchor(), 1);
  EXPECT_EQ(ed->Caret(), 9);
}

TEST_F(Mouse, DoubleClickSelectsAWordAndTripleClickALine) {
  Load("one two\r\nnext line");
  DoubleClick(Cell(0, 5));
  EXPECT_EQ(ed->SelStart(), 4);
  EXPECT_EQ(ed->SelLength(), 3);
  // The first click is a click; the double click raises DblClick, and its release no second Click.
  EXPECT_EQ(events, (Events{"MouseUp", "Click@5", "DblClick", "MouseUp"}));
  events.clear();
  Click(Cell(0, 5));
  EXPECT_EQ(ed->SelStart(), 0);
  EXPECT_EQ(ed->SelLength(), 9);  // the line with its line end
  EXPECT_EQ(events, (Events{"MouseUp"}));
}

// A word is made of whole characters: a letter with its mark belongs to it, and a run of emoji
// (each a sequence of code points, two cells wide) is a word of its own.
TEST_F(Mouse, DoubleClickSelectsWholeCharacters) {
  const std::string thumb = "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd";
  const std::string family = "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7";
  Load("cafe\xcc\x81 " + thumb + family + " x");
  // c a f e+mark | space | thumb (cells 5-6) family (cells 7-8) | space | x
  const struct {
    int cell;
    Pos start, length;
  } cases[] = {{3, 0, 6}, {1, 0, 6}, {5, 7, 26}, {8, 7, 26}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    QTest::qWait(QApplication::doubleClickInterval() + 50);  // no triple click of the one before
    DoubleClick(Cell(0, c.cell));
    EXPECT_EQ(ed->SelStart(), c.start);
    EXPECT_EQ(ed->SelLength(), c.length);
  }
}

TEST_F(Mouse, DraggingPastTheBottomScrollsAndSelects) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "row " + std::to_string(i) + "\n";
  Load(text);
  Press(Cell(0, 1));
  DragTo(Cell(2, 1));
  DragTo(QPoint(5, ed->viewport()->height() + 40));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ed->TopRow() > 10; }, 5000));
  Release(QPoint(5, ed->viewport()->height() + 40));
  const Pos top = ed->TopRow();
  QTest::qWait(120);
  EXPECT_EQ(ed->TopRow(), top);  // stops with the button
  EXPECT_EQ(ed->Anchor(), 1);
  EXPECT_GT(ed->view().RowOfPos(ed->Caret()), ed->VisibleRows());
  EXPECT_LT(ed->view().RowOfPos(ed->Caret()), ed->TopRow() + ed->VisibleRows() + 1);
}

TEST_F(Mouse, TheWheelScrollsThreeLinesANotch) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "row\r\n";
  Load(text);
  auto wheel = [&](int delta) {
    QWheelEvent e(QPointF(10, 10), ed->viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, delta), Qt::NoButton, {},
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(ed->viewport(), &e);
  };
  wheel(-120);
  EXPECT_EQ(ed->TopRow(), 3);
  wheel(-60);
  wheel(-60);  // two half notches are one
  EXPECT_EQ(ed->TopRow(), 6);
  wheel(240);
  EXPECT_EQ(ed->TopRow(), 0);
  EXPECT_EQ(ed->verticalScrollBar()->value(), 0);
  EXPECT_EQ(ed->Caret(), 0);  // the wheel moves no caret
}

TEST_F(Mouse, ARightClickRaisesMouseUpAndOpensTheMenuOfTheProgramsCommands) {
  QAction cut("Cu&t"), copy("&Copy"), paste("&Paste"), clear("Cle&ar"), all("&Select All");
  int cuts = 0;
  QObject::connect(&cut, &QAction::triggered, [&] { ++cuts; });
  ed->SetContextActions({&cut, &copy, &paste, &clear, &all});
  Load("abc");
  Click(Cell(0, 1), Qt::RightButton);
  EXPECT_EQ(events, (Events{"MouseUp"}));  // no Click
  QMenu* menu = ed->ContextMenu();
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
  QStringList texts;
  for (QAction* a : menu->actions()) texts << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(texts, (QStringList{"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "Cle&ar", "&Select All"}));
  EXPECT_FALSE(menu->actions()[0]->isEnabled());  // nothing to undo yet
  menu->actions()[3]->trigger();
  EXPECT_EQ(cuts, 1);  // the window's own command runs
  menu->hide();
  // After an edit, the menu's Undo undoes it and its Redo redoes it.
  ed->SetSelStart(3);
  Type("d");
  Click(Cell(0, 1), Qt::RightButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
  ASSERT_TRUE(menu->actions()[0]->isEnabled());
  menu->actions()[0]->trigger();
  EXPECT_EQ(Text(), "abc");
  menu->hide();
  ed->Redo();
  EXPECT_EQ(Text(), "abcd");
}

TEST_F(Mouse, TheMiddleButtonPastesThePrimarySelectionWhereItIsClicked) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) GTEST_SKIP() << "this platform has no primary selection";
  Load("abcdef");
  clipboard->setText("XY", QClipboard::Selection);
  Click(Cell(0, 2), Qt::MiddleButton);
  EXPECT_EQ(Text(), "abXYcdef");
  EXPECT_EQ(events, (Events{"Save:0", "MouseUp"}));  // a change, then the release
  // A selection made in the control becomes the primary selection.
  ed->SetSelStart(0);
  QTest::keyClick(ed, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(ed, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(clipboard->text(QClipboard::Selection), "ab");
}

TEST_F(Mouse, DroppedFilesGoToTheDropQueueAndNeverIntoTheText) {
  std::vector<std::vector<std::string>> drops;
  QObject::connect(ed, &TextEditor::filesDropped,
                   [&](std::vector<std::string> paths) { drops.push_back(std::move(paths)); });
  Load("text");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile("/tmp/a b.txt"), QUrl("https://example.org/x"), QUrl::fromLocalFile("/tmp/c")});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(ed->viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(ed->viewport(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], (std::vector<std::string>{"/tmp/a b.txt", "/tmp/c"}));
  EXPECT_EQ(Text(), "text");
  // A drag of plain text is not taken.
  QMimeData plain;
  plain.setText("words");
  QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(ed->viewport(), &textEnter);
  EXPECT_FALSE(textEnter.isAccepted());
}

}  // namespace
}  // namespace nudax
