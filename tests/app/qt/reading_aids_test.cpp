// The window's aids to reading: the position indicator, Go to Line, line numbers, zoom and font,
// found matches in the middle of the view, and the shown file changed by other programs.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QMenuBar>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <cstdio>

#include "app/qt/FileWatch.h"
#include "edit/FindCommands.h"
#include "files/FileCommands.h"
#include "support/TempDir.h"
#include "support/qt/ModalDriver.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::TempDir;

class ReadingAids : public test_support::WindowFixture {
 protected:
  TempDir dir;
  // The indicator shows what the events of a turn did once they are handled: its whole text, which
  // its tooltip holds and it shows where the row has room.
  QString Indicator() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return w->positionLabel()->toolTip();
  }
  std::string Open(const std::string& name, const std::string& bytes) {
    const std::string path = dir.Write(name, bytes);
    OpenPathList(c(), {path});
    return path;
  }
  std::string Lines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
  }
  Pos CaretRow() const { return w->text1()->view().RowOfPos(w->text1()->Caret()); }
};

TEST_F(ReadingAids, TheIndicatorShowsLineColumnSelectionEncodingLineEndsAndModified) {
  const std::string emoji = "\xE2\x9D\xA4\xEF\xB8\x8F";  // a heart with its emoji selector
  struct Case {
    const char* name;
    std::string text;
    Pos caret;
    QString shown;
  } cases[] = {
      {"CR LF", "first\r\nsecond line\r\n", 12, "Ln 2, Col 6   UTF-8   CR LF"},
      {"LF", "a\nb\tc\n", 5, "Ln 2, Col 4   UTF-8   LF"},
      {"CR", "a\rbc", 4, "Ln 2, Col 3   UTF-8   CR"},
      {"mixed", "a\r\nb\nc", 6, "Ln 3, Col 2   UTF-8   mixed"},
      {"one line", "abc", 0, "Ln 1, Col 1   UTF-8"},
      {"Latin-1", "caf\xE9\r\nna\xEFve", 10, "Ln 2, Col 5   Latin-1   CR LF"},
      {"emoji", "x\t" + emoji + "\xE4\xB8\xADy\n", 2 + static_cast<Pos>(emoji.size()) + 3 + 1,
       "Ln 1, Col 6   UTF-8   LF"},
  };
  for (const Case& k : cases) {
    Open("t.txt", k.text);
    ed().SetSelStart(k.caret);
    EXPECT_EQ(Indicator(), k.shown) << k.name;
    EXPECT_EQ(w->positionLabel()->accessibleName(), k.shown) << k.name;
  }
  // A selection counts characters; a change adds Modified, which undo back to the saved text ends.
  Open("t.txt", "caf\xC3\xA9 au lait\n");
  ed().SetSelection(0, 6);
  EXPECT_EQ(Indicator(), "Ln 1, Col 6 (5 selected)   UTF-8   LF");
  ed().SetSelStart(0);
  QTest::keyClicks(&ed(), "x");
  EXPECT_EQ(Indicator(), "Ln 1, Col 2   UTF-8   LF   Modified");
  QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Indicator(), "Ln 1, Col 1   UTF-8   LF");
}

TEST_F(ReadingAids, TheIndicatorSitsAtTheRightEndOfTheToolbarRowAndMovesNothing) {
  Indicator();
  QToolBar* bar = w->toolbar();
  EXPECT_EQ(bar->actions().size(), 20);
  const QRect label = w->positionLabel()->geometry();
  EXPECT_EQ(w->positionLabel()->parentWidget(), bar);
  EXPECT_GT(label.width(), 0);
  EXPECT_LE(label.right(), bar->width());
  EXPECT_GE(label.right(), bar->width() - 10);
  const QWidget* last = bar->widgetForAction(bar->actions().back());
  EXPECT_GE(label.left(), last->geometry().right());
  // The accessible label tells its text.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w->positionLabel());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text(QAccessible::Name), w->positionLabel()->toolTip());
}

TEST_F(ReadingAids, AtNarrowWidthsTheIndicatorShowsWhatFitsLineAndColumnFirstAndCoversNoButton) {
  std::string text = Lines(20);
  Open("t.txt", text);
  ed().SetSelStart(ed().LineStart(11) + 4);  // line 12, column 5
  const QString whole = "Ln 12, Col 5   UTF-8   LF";
  const QStringList forms = {whole, "Ln 12, Col 5", "12:5", ""};
  QToolBar* bar = w->toolbar();
  QLabel* label = w->positionLabel();
  QSet<QString> seen;
  for (int width = 1400; width >= 200; width -= 25) {
    w->resize(width, w->height());
    Indicator();
    QCoreApplication::processEvents();
    const QString shown = label->text();
    SCOPED_TRACE(width);
    EXPECT_TRUE(forms.contains(shown)) << shown.toStdString();
    seen.insert(shown);
    EXPECT_EQ(label->toolTip(), whole);
    EXPECT_EQ(label->accessibleName(), whole);
    if (shown.isEmpty()) continue;
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(shown));
    EXPECT_LE(label->geometry().right(), bar->width());
    // Over no button the row shows, its overflow button included.
    for (const QWidget* other : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == label || !other->isVisible() || other->isWindow()) continue;
      EXPECT_FALSE(label->geometry().intersects(other->geometry())) << other->metaObject()->className();
    }
    // A longer form would not have fitted beside the buttons.
    const int at = static_cast<int>(forms.indexOf(shown));
    if (at > 0) EXPECT_LT(label->width(), label->fontMetrics().horizontalAdvance(forms[at - 1])) << shown.toStdString();
  }
  EXPECT_TRUE(seen.contains(whole));
  EXPECT_TRUE(seen.contains("12:5"));
}

TEST_F(ReadingAids, AMoveShowsInTheIndicatorInTheTextsOwnPaintAndLaysOutNoRow) {
  // The toolbar row's layout requests: a new text of the same length asks for none.
  struct Count : QObject {
    int layouts = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::LayoutRequest) ++layouts;
      return false;
    }
  } count;
  w->resize(1400, w->height());  // room for the whole text
  Open("t.txt", Lines(30));
  ed().SetSelStart(0);
  Indicator();
  const QRect before = w->positionLabel()->geometry();
  w->toolbar()->installEventFilter(&count);
  struct Case {
    Qt::Key key;
    QString shown;
  } cases[] = {{Qt::Key_Down, "Ln 2, Col 1   UTF-8   LF"},
               {Qt::Key_Right, "Ln 2, Col 2   UTF-8   LF"},
               {Qt::Key_Down, "Ln 3, Col 2   UTF-8   LF"}};
  for (const Case& k : cases) {
    QTest::keyClick(&ed(), k.key);
    // Only the window's paint runs, no timer: the indicator shows the move already.
    QCoreApplication::sendPostedEvents(w.get(), QEvent::UpdateRequest);
    EXPECT_EQ(w->positionLabel()->text(), k.shown);
    EXPECT_EQ(w->positionLabel()->toolTip(), k.shown);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(count.layouts, 0);
  EXPECT_EQ(w->positionLabel()->geometry(), before);
  w->toolbar()->removeEventFilter(&count);
  // A longer text is measured again and still ends at the row's right end.
  ed().SetSelStart(ed().LineStart(11));
  EXPECT_EQ(Indicator(), "Ln 12, Col 1   UTF-8   LF");
  EXPECT_EQ(w->positionLabel()->text(), "Ln 12, Col 1   UTF-8   LF");
  const QRect longer = w->positionLabel()->geometry();
  EXPECT_GT(longer.width(), before.width());
  EXPECT_EQ(longer.right(), before.right());
  // Jumps between the short and the long line number keep the wider label, its text at the right
  // end: no resize, no layout of the row.
  w->toolbar()->installEventFilter(&count);
  for (Pos line : {2, 11, 0, 11}) {
    ed().SetSelStart(ed().LineStart(line));
    EXPECT_EQ(Indicator(), QString("Ln %1, Col 1   UTF-8   LF").arg(line + 1));
    EXPECT_EQ(w->positionLabel()->text(), w->positionLabel()->toolTip());
    EXPECT_EQ(w->positionLabel()->geometry(), longer);
  }
  EXPECT_EQ(count.layouts, 0);
  w->toolbar()->removeEventFilter(&count);
  EXPECT_TRUE(w->positionLabel()->alignment() & Qt::AlignRight);
}

TEST_F(ReadingAids, GoToLineTakesTheCaretToTheLineStartInTheMiddleAndStopsAtEitherEnd) {
  Open("t.txt", Lines(500));
  const int rows = ed().VisibleRows();
  ASSERT_GT(rows, 4);
  struct Case {
    int typed;
    Pos line;  // from 0
  } cases[] = {{250, 249}, {1, 0}, {501, 500}, {500, 499}, {0, 0}, {100000, 500}};
  for (const Case& k : cases) {
    test_support::WhenModal([&](QWidget* m) {
      EXPECT_EQ(m->windowTitle(), "Go to Line");
      auto* box = m->findChild<QSpinBox*>("LineNumber");
      ASSERT_TRUE(box);
      EXPECT_EQ(box->maximum(), 501) << "500 lines and the empty one after the last line end";
      box->setValue(k.typed);  // the box keeps its number between 1 and the line count
      QTest::keyClick(box, Qt::Key_Return);
    });
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(&ed(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(ed().Caret(), ed().document().LineStart(k.line)) << k.typed;
    EXPECT_EQ(ed().SelLength(), 0);
    const Pos maxTop = ed().view().RowCount() - rows;
    EXPECT_EQ(ed().TopRow(), std::clamp<Pos>(CaretRow() - rows / 2, 0, maxTop)) << k.typed;
  }
  EXPECT_EQ(w->menuAction("GoToLineMenu")->text(), "Go to Line...");
}

TEST_F(ReadingAids, ZoomRewrapsAtTheNewWidthKeepingTheCaretsLineAndIsRemembered) {
  std::string text;
  for (int i = 0; i < 300; ++i)
    text += "word " + std::to_string(i) + " of a line that is long enough to wrap once or twice\n";
  Open("t.txt", text);
  ed().SetSelStart(ed().document().LineStart(150) + 40);
  const int cells = ed().view().Width();
  const qreal size = ed().TextFont().pointSizeF();
  auto caretInView = [&] { return CaretRow() >= ed().TopRow() && CaretRow() < ed().TopRow() + ed().VisibleRows(); };
  ASSERT_TRUE(caretInView());
  QTest::keyClick(&ed(), Qt::Key_Plus, Qt::ControlModifier);
  QTest::keyClick(&ed(), Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(ed().TextFont().pointSizeF(), size + 2);
  EXPECT_LT(ed().view().Width(), cells);
  EXPECT_TRUE(caretInView());
  EXPECT_EQ(QSettings("nudax", "nudax").value("view/zoom").toInt(), 2);
  QWheelEvent down(QPointF(10, 10), ed().viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240),
                   Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(ed().viewport(), &down);
  EXPECT_EQ(ed().TextFont().pointSizeF(), size);
  EXPECT_EQ(ed().view().Width(), cells);
  QTest::keyClick(&ed(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_GT(ed().view().Width(), cells);
  EXPECT_TRUE(caretInView());
  QTest::keyClick(&ed(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(ed().TextFont().pointSizeF(), size);
  EXPECT_EQ(ed().view().Width(), cells);
  EXPECT_TRUE(caretInView());

  // The next start shows the remembered font and zoom.
  QSettings("nudax", "nudax").setValue("view/zoom", 3);
  MainWindow next([] {});
  EXPECT_EQ(next.text1()->TextFont().pointSizeF(), size + 3);
  EXPECT_TRUE(next.text1()->TextFont().fixedPitch());
  QSettings("nudax", "nudax").remove("view");
  EXPECT_EQ(w->menuAction("FontMenu")->text(), "Font...");
}

// The gutter's pixels of one row, as ink (pixels unlike the gutter's background) per column.
int InkIn(const QImage& image, QRect area) {
  const QRgb background = image.pixel(1, area.top() + 1);
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right() && x < image.width() - 2; ++x)
      if (image.pixel(x, y) != background) ++ink;
  return ink;
}

TEST_F(ReadingAids, LineNumbersShowEachLinesNumberAndMarkItsContinuationRows) {
  std::string text = "short\n" + std::string(300, 'x') + "\nend\n";
  Open("t.txt", text);
  const QRect before = ed().viewport()->geometry();
  const int cells = ed().view().Width();
  EXPECT_FALSE(w->menuAction("LineNumbersMenu")->isChecked());
  EXPECT_EQ(ed().GutterWidget(), nullptr);
  w->menuAction("LineNumbersMenu")->trigger();
  EXPECT_TRUE(w->menuAction("LineNumbersMenu")->isChecked());
  QWidget* gutter = ed().GutterWidget();
  ASSERT_TRUE(gutter);
  EXPECT_TRUE(gutter->isVisible());
  EXPECT_GT(gutter->width(), 0);
  EXPECT_EQ(ed().viewport()->geometry().left(), before.left() + gutter->width());
  // The text wraps narrower by the gutter's width.
  EXPECT_EQ(ed().view().Width(), static_cast<int>((before.width() - gutter->width()) / ed().CellSize().width()));
  EXPECT_LT(ed().view().Width(), cells);

  const QImage image = gutter->grab().toImage();
  const int lineH = static_cast<int>(ed().CellSize().height());
  auto row = [&](int i) { return QRect(0, i * lineH, image.width(), lineH); };
  const auto& view = ed().view();
  ASSERT_GE(view.RowCount(), 6);
  ASSERT_FALSE(view.RowAt(1).lastOfLine);  // the long line wraps: row 2 continues it
  for (int i = 0; i < 5; ++i) EXPECT_GT(InkIn(image, row(i)), 0) << "row " << i;
  // A number and a continuation mark look different; two continuation rows alike.
  auto pixels = [&](int i) { return image.copy(row(i)); };
  EXPECT_NE(pixels(1), pixels(2));
  EXPECT_EQ(pixels(2), pixels(3));
  EXPECT_NE(pixels(0), pixels(1));
  // Rows below the text are empty.
  const int empty = static_cast<int>(view.RowCount()) + 1;
  if ((empty + 1) * lineH < image.height()) EXPECT_EQ(InkIn(image, row(empty)), 0);

  // Unticked: the client area is as before.
  w->menuAction("LineNumbersMenu")->trigger();
  EXPECT_FALSE(gutter->isVisible());
  EXPECT_EQ(ed().viewport()->geometry(), before);
  EXPECT_EQ(ed().view().Width(), cells);
}

TEST_F(ReadingAids, AFoundMatchComesToTheMiddleAndTheOthersInViewAreMarkedUntilEscape) {
  std::string text = Lines(400);
  Open("t.txt", text);
  c().st.findString = "line 30\n";
  ed().SetSelStart(0);
  FindNext(c());
  const Pos at = text.find("line 30\n");
  EXPECT_EQ(ed().SelStart(), at);
  EXPECT_EQ(ed().SelLength(), 8);
  EXPECT_EQ(ed().TopRow(), ed().view().RowOfPos(at) - ed().VisibleRows() / 2);
  EXPECT_TRUE(ed().HasMatchMarks());
  // A match already in view is not scrolled to.
  c().st.findString = "line 3";
  ed().SetSelStart(at);
  const Pos top = ed().TopRow();
  FindNext(c());
  EXPECT_EQ(ed().SelStart(), text.find("line 3", at + 1));
  EXPECT_EQ(ed().TopRow(), top);
  QTest::keyClick(&ed(), Qt::Key_Escape);
  EXPECT_FALSE(ed().HasMatchMarks());
  FindNext(c());
  EXPECT_TRUE(ed().HasMatchMarks());
  QTest::keyClicks(&ed(), "z");
  EXPECT_FALSE(ed().HasMatchMarks());
}

TEST_F(ReadingAids, TheShownFileChangedByAnotherProgramIsReloadedOrReported) {
  std::string log = Lines(100);
  const std::string path = Open("log.txt", log);
  Indicator();  // the watch follows the shown file once the turn is done
  ASSERT_EQ(w->fileWatch()->Watched(), path);
  // Unchanged here: reloaded at once; a caret at the end of a growing log stays at the end.
  ed().SetSelStart(ed().Length());
  const Pos top = ed().TopRow();
  log += "line 101\n";
  dir.Write("log.txt", log);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ed().Length() == static_cast<Pos>(log.size()); }, 5000));
  EXPECT_EQ(ed().Caret(), ed().Length());
  EXPECT_GE(ed().TopRow(), top);
  EXPECT_EQ(w->messageLabel()->text(),
            QString::fromStdString("Reloaded \"" + path + "\" (" + std::to_string(log.size()) + " bytes)"));
  // Another editor's save: a new file renamed over the old one. The watch follows it.
  ed().SetSelStart(7);
  const std::string fresh = dir.Write("log.new", "new\n" + log);
  ASSERT_EQ(std::rename(fresh.c_str(), path.c_str()), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ed().Length() == static_cast<Pos>(log.size()) + 4; }, 5000));
  EXPECT_EQ(ed().Caret(), 7);
  // Changed here: the text stays, the status line says so.
  QTest::keyClicks(&ed(), "mine");
  const std::string mine(ed().Text());
  dir.Write("log.txt", log + "more\n");
  const QString changed = QString::fromStdString("\"" + path + "\" has been changed by another program");
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->messageLabel()->text() == changed; }, 5000));
  EXPECT_EQ(ed().Text(), mine);
  // Deleted: said so, the text kept.
  ASSERT_EQ(std::remove(path.c_str()), 0);
  const QString deleted = QString::fromStdString("\"" + path + "\" has been deleted by another program");
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->messageLabel()->text() == deleted; }, 5000));
  EXPECT_EQ(ed().Text(), mine);
  EXPECT_EQ(w->windowTitle().toStdString(), "Nudax editor - " + path + " - file #1 of 1");
}

}  // namespace
}  // namespace nudax
