// The real window on the offscreen platform: start-up, menus, toolbar, keys, editor bytes, exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <map>

#include "app/Layout.h"
#include "app/MenuTable.h"
#include "app/qt/MainLoop.h"
#include "app/qt/MainWindow.h"
#include "edit/EditCommands.h"
#include "edit/FindCommands.h"
#include "files/FileCommands.h"
#include "files/FileSteps.h"
#include "filetools/FileToolCommands.h"
#include "model/Report.h"
#include "platform/LineEnd.h"
#include "support/TempDir.h"
#include "support/qt/ModalDriver.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::AnswerNextBox;
using test_support::ReadFile;
using test_support::TempDir;

// The length is passed along, so a view without a closing zero, or with a zero byte inside, is
// converted whole.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

class Window : public test_support::WindowFixture {
 protected:
  // The clipboard is filled before the window loads, so that LoadGivesTheFirstState can tell a
  // clipboard emptied by the start from one that was empty all along.
  void SetUp() override {
    QGuiApplication::clipboard()->setText("from before");
    WindowFixture::SetUp();
  }
};

TEST_F(Window, LoadGivesTheFirstState) {
  EXPECT_EQ(w->windowTitle(), "Nudax editor");
  EXPECT_EQ(w->levelLabel()->text(), "0");
  EXPECT_EQ(w->dndLabel()->text(), "DnD = Open Files");
  EXPECT_EQ(w->messageLabel()->text(), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
  EXPECT_TRUE(ed().hasFocus());
  EXPECT_EQ(ed().Length(), 0);
  EXPECT_FALSE(w->menuAction("UndoMenu")->isVisible());
  // The key stands in the text itself, after a tab, where Qt draws it in the shortcut column.
  EXPECT_EQ(w->menuAction("UndoMenu")->text(), "&Undo\tCtrl+Z");
  EXPECT_FALSE(c().st.textChanged);
}

TEST_F(Window, TheWindowShowsItsOwnIcon) {
  // The picture comes from the program's resource, not from the drawn stand-in.
  const QString file = ":/icons/hicolor/64x64/apps/nudax.png";
  ASSERT_TRUE(QFile::exists(file));
  // Both images are brought to one format, so that equal pixels have equal values.
  const QImage want = QImage(file).convertToFormat(QImage::Format_ARGB32);
  const QImage shown = w->windowIcon().pixmap(want.size()).toImage().convertToFormat(QImage::Format_ARGB32);
  // The sizes must agree before the loop, because the sample points are only meaningful inside
  // both images.
  ASSERT_EQ(shown.size(), want.size());
  for (QPoint p : {QPoint(32, 32), QPoint(20, 40), QPoint(0, 0)}) EXPECT_EQ(shown.pixel(p), want.pixel(p)) << p.x();
}

TEST_F(Window, TheClientAreaStartsAndMeasuresAsPlaced) {
  // Below the menu bar: 510 x 1140 twips from the screen's corner, 8070 x 5100 twips large.
  const double px = w->logicalDpiX() / 1440.0, py = w->logicalDpiY() / 1440.0;
  // An inch has 1440 twips. At 96 dpi a pixel is 15 twips, so the corner lies at (34, 76) and the
  // area measures 538 x 340.
  EXPECT_EQ(w->pic()->mapToGlobal(QPoint(0, 0)), QPoint(qRound(510 * px), qRound(1140 * py)));
  EXPECT_EQ(w->pic()->size(), QSize(qRound(8070 * px), qRound(5100 * py)));
  // QRect::bottom() is the last row inside the rectangle, hence the + 1 to reach the first row
  // below it.
  EXPECT_EQ(w->menuBar()->geometry().bottom() + 1, w->pic()->geometry().top());
}

TEST_F(Window, TheWindowComesBackWithTheSizeAndPlaceItWasLeftWith) {
  const QRect first = w->geometry();
  // Place and size both differ from the first start, so a window that merely opens at its default
  // cannot pass for a restored one.
  const QRect left(first.topLeft() + QPoint(41, 23), first.size() + QSize(157, 88));
  w->setGeometry(left);
  // The window system may apply the new geometry later, so the comparison is repeated while events
  // are processed.
  QTRY_COMPARE(w->geometry(), left);
  w->End();  // Exit and a closed window both end here
  // The fixture's window is gone from here on. Nothing below may go through w.
  w.reset();
  auto again = [] {
    auto next = std::make_unique<MainWindow>([] {});
    next->Load();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(next.get()));
    return next;
  };
  EXPECT_EQ(again()->geometry(), left);
  // What cannot be read is no place: the window starts where the first start puts it.
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "nudax", "nudax").setValue("window/geometry", "junk");
  EXPECT_EQ(again()->geometry(), first);
  // The place is kept in the tests' own configuration folder, not the user's.
  EXPECT_TRUE(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/nudax/nudax.conf"));
}

TEST_F(Window, TheGreyIsLightGreyUnderALightThemeAndTheThemesOwnUnderADarkOne) {
  const QPalette before = QApplication::palette();
  struct Case {
    QColor themeWindow, themeText, grey;
  };
  // Window colour 239 must give the fixed grey 192, while the dark 49, 54, 59 must come through
  // unchanged. The text colour is the theme's in both cases.
  const Case cases[] = {
      {QColor(239, 239, 239), Qt::black, QColor(192, 192, 192)},
      {QColor(49, 54, 59), QColor(239, 240, 241), QColor(49, 54, 59)},
  };
  for (const Case& c : cases) {
    QPalette theme = before;
    theme.setColor(QPalette::Window, c.themeWindow);
    theme.setColor(QPalette::WindowText, c.themeText);
    QApplication::setPalette(theme);
    // This window is built after the palette is set, so it meets the theme at its construction.
    // The fixture's own window was built under the earlier palette.
    MainWindow shown([] {});
    // The casts give the braced list one element type; labels and windows mixed would not compile.
    for (QWidget* part : {static_cast<QWidget*>(&shown), shown.pic(), static_cast<QWidget*>(shown.messageLabel()),
                          static_cast<QWidget*>(shown.dndLabel())}) {
      EXPECT_EQ(part->palette().color(QPalette::Window), c.grey) << part->objectName().toStdString();
      EXPECT_EQ(part->palette().color(QPalette::WindowText), c.themeText) << part->objectName().toStdString();
    }
  }
  // The palette belongs to the whole application, so it is put back for the tests that follow. The
  // checks above are EXPECTs, which do not leave the test before this line.
  QApplication::setPalette(before);
}

TEST_F(Window, AStatusTooLongForItsLabelIsWholeInTheTooltipAndToAScreenReader) {
  const std::string path = "/home/somebody/a folder with a long name/and another one/" + std::string(120, 'x') + ".htm";
  const QString whole = Q(OpenedText(path, 12345));
  w->resize(400, 300);
  ShowMessage(c(), OpenedText(path, 12345));
  QLabel* label = w->messageLabel();
  // If the text fitted, the test would say nothing about cut messages, so the overflow is a
  // precondition. The window was narrowed to 400 pixels and the path given 120 extra letters to
  // bring it about.
  ASSERT_GT(label->fontMetrics().horizontalAdvance(whole), label->contentsRect().width());  // cut on screen
  EXPECT_EQ(label->text(), whole);
  EXPECT_EQ(label->toolTip(), whole);
  QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(label);
  ASSERT_TRUE(a11y);
  EXPECT_EQ(a11y->text(QAccessible::Name), whole);
  ShowMessage(c(), "");
  // An emptied status must take its tooltip with it, or the old path would still show under the
  // pointer.
  EXPECT_EQ(label->toolTip(), "");
}

TEST_F(Window, TheKeyboardReachesTheEditorAfterEveryModalWindow) {
  auto expectEditorHasTheKeys = [&](const char* after) {
    // Activation arrives as an event of the window system.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); }, 2000)) << after;
    EXPECT_TRUE(ed().hasFocus()) << after;
  };
  expectEditorHasTheKeys("start");
  AnswerNextBox(QMessageBox::Ok);
  static_cast<Host&>(host()).MessageBox("a box", Buttons::OkOnly);
  expectEditorHasTheKeys("a message box");
  test_support::WhenModal([](QWidget* m) { qobject_cast<QDialog*>(m)->reject(); });
  host().ShowFileChooser({"", "Dir", "", FileChooserFlags::ExistingFiles});
  expectEditorHasTheKeys("the file chooser");
  test_support::WhenModal([](QWidget* m) { m->close(); });
  host().ShowFindDialog("x");
  expectEditorHasTheKeys("the Find window");
  test_support::WhenModal([](QWidget* m) { m->close(); });
  host().ShowReplaceDialog("x");
  expectEditorHasTheKeys("the Replace window");
  test_support::WhenModal([](QWidget* m) { qobject_cast<QDialog*>(m)->accept(); });
  host().ShowHelp("help");
  expectEditorHasTheKeys("the help window");
}

TEST_F(Window, MenusAreBuiltFromTheTableInOrder) {
  QList<QAction*> bar = w->menuBar()->actions();
  int menu = -1, item = 0;
  for (const MenuEntry& e : MenuTable()) {
    if (e.kind == MenuKind::Menu) {
      ++menu;
      item = 0;
      ASSERT_LT(menu, bar.size());
      EXPECT_EQ(bar[menu]->text(), Q(e.caption));
      continue;
    }
    QList<QAction*> items = bar[menu]->menu()->actions();
    ASSERT_LT(item, items.size()) << e.name;
    QAction* a = items[item++];
    if (e.kind == MenuKind::Separator) {
      EXPECT_TRUE(a->isSeparator());
      continue;
    }
    EXPECT_EQ(a->objectName(), Q(e.name));
    if (e.name != "UndoMenu") {
      EXPECT_EQ(a->text(), Q(e.caption)) << e.name;
    }
    EXPECT_EQ(a->shortcut(), QKeySequence(Q(e.shortcut))) << e.name;
    EXPECT_EQ(a->isCheckable(), e.kind != MenuKind::Item && e.kind != MenuKind::Submenu) << e.name;
  }
  EXPECT_EQ(menu + 1, bar.size());
  EXPECT_FALSE(w->menuAction("UnderlineMenu")->isChecked());
  EXPECT_TRUE(w->menuAction("DNDOpenMenu")->isChecked());
  EXPECT_TRUE(w->menuAction("DNDOpenMenu")->actionGroup()->isExclusive());
}

TEST_F(Window, ToolbarHasItsTwentyPositionsWithTooltips) {
  QList<QAction*> actions = w->toolbar()->actions();
  // Twenty is asserted first because the loop and the lines after it index the list by fixed
  // positions.
  ASSERT_EQ(actions.size(), 20);
  auto table = ToolbarTable();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(actions[i]->toolTip(), Q(table[i].tooltip)) << i;
    // The toolbar makes its own widget for an action. The cast gives null for a gap that is a bare
    // separator, so gaps too must be real buttons.
    auto* button = qobject_cast<QToolButton*>(w->toolbar()->widgetForAction(actions[i]));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->accessibleName(), Q(table[i].tooltip)) << i;
  }
  EXPECT_EQ(table[12].tooltip, "Danger!!!  Delete current file");
  // A gap does nothing, and leaves the status line alone.
  w->host().SetStatus("kept");
  actions[2]->trigger();
  EXPECT_EQ(w->messageLabel()->text(), "kept");
  // A keyed button runs its command: "erase" with no file.
  actions[12]->trigger();
  EXPECT_EQ(w->messageLabel()->text(), "No filename available");
}

TEST_F(Window, AButtonSharesTheActionOfItsCommandsMenuEntry) {
  QList<QAction*> actions = w->toolbar()->actions();
  ASSERT_EQ(actions.size(), 20);
  const std::pair<int, const char*> shared[] = {
      {0, "NewMenu"},   {1, "OpenMenu"},   {4, "SaveMenu"},     {9, "PrintMenu"}, {12, "DeleteCurrentFileMenu"},
      {17, "CopyMenu"}, {18, "PasteMenu"}, {19, "FindNextMenu"}};
  // The pointers are compared, not the captions: one QAction behind both places means that its
  // state and its trigger are shared.
  for (auto [position, name] : shared) {
    EXPECT_EQ(actions[position], w->menuAction(name)) << name;
    // The menu entry keeps its caption and shows no picture; the button shows its tooltip.
    EXPECT_FALSE(actions[position]->isIconVisibleInMenu()) << name;
    EXPECT_EQ(actions[position]->toolTip(), Q(ToolbarTable()[position].tooltip)) << name;
  }
  EXPECT_EQ(w->menuAction("NewMenu")->text(), "&New");
  EXPECT_EQ(w->menuAction("FindNextMenu")->shortcut(), QKeySequence("F3"));
  // Buttons whose command no menu entry runs (cut and select all differ from their entries).
  for (int position : {5, 6, 7, 8, 15, 16}) {
    for (const MenuEntry& e : MenuTable()) {
      // A separator has no command that a button could share.
      if (e.kind == MenuKind::Separator) continue;
      EXPECT_NE(actions[position], w->menuAction(e.name)) << e.name;
    }
  }
}

TEST_F(Window, MenuShortcutsWinOverTheControlsOwnKeys) {
  ed().SetText("line\r\n");
  ed().SetFocus();
  QTest::keyClick(&ed(), Qt::Key_D, Qt::ControlModifier);  // the control would duplicate the line
  EXPECT_EQ(ed().Text(), "line\r\n");
  // This is also what the erase button reports without a file, so the key reached a command
  // instead of the editor.
  EXPECT_EQ(w->messageLabel()->text(), "No filename available");
  QTest::keyClick(&ed(), Qt::Key_A, Qt::ControlModifier);  // the control keeps its own keys
  // Four letters and the two bytes of CR LF make six.
  EXPECT_EQ(ed().SelLength(), 6);
}

TEST_F(Window, TheEditorHoldsEveryByteExactlyThroughLoadAndSave) {
  TempDir dir;
  std::string bytes;
  // All byte values are used: the zero byte, a lone LF and a lone CR, and bytes that do not form
  // valid UTF-8.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  // Line ends come pure, mixed, reversed as LF CR, and as empty lines, because rewriting any of
  // them to one style would change the saved file.
  for (std::string ends : {"a\r\nb\r\n", "a\nb\n", "a\rb\r", "a\r\nb\nc\rd\n\r", "\r\n\r\n"}) {
    const std::string content = bytes + ends + bytes;
    const std::string path = dir.Write("f.bin", content);
    Pos length = 0;
    ASSERT_TRUE(OpenInEditor(c(), path, length));
    EXPECT_EQ(ed().Text(), content);
    // The length handed back counts bytes. The first text has 256 + 6 + 256 = 518.
    EXPECT_EQ(length, static_cast<Pos>(content.size()));
    EXPECT_FALSE(ed().isUndoAvailable());  // a load starts with an empty history
    ASSERT_TRUE(SaveText(c(), dir / "out.bin"));
    EXPECT_EQ(ReadFile(dir / "out.bin"), content);
  }
}

TEST_F(Window, ALoadInPiecesTellsEncodingAndLineEndsAcrossThePieces) {
  TempDir dir;
  const size_t piece = 1 << 20;  // the size in which files are read
  struct Case {
    std::string text;
    bool utf8;
    std::string enter;  // what Enter inserts
  } cases[] = {
      {std::string(piece - 1, 'a') + "\xc3\xa9" + "\n", true, "\n"},               // é across the cut
      {std::string(piece - 1, 'a') + "\r\n" + std::string(5, 'b'), true, "\r\n"},  // CR LF across it
      {std::string(piece + 10, 'a') + "\xe9\n", false, "\n"},                      // Latin-1 after it
  };
  // In the first two texts the cut falls after byte 1048575, between the two bytes of é or between
  // CR and LF. In the third the whole first piece is ASCII, and only a later byte shows that the
  // text is not UTF-8.
  for (const auto& k : cases) {
    Pos length = 0;
    ASSERT_TRUE(OpenInEditor(c(), dir.Write("p.txt", k.text), length));
    EXPECT_EQ(ed().Text(), k.text);
    EXPECT_EQ(ed().encoding() == Encoding::Utf8, k.utf8);
    // With the caret at the end, whatever Enter adds is exactly the part past the loaded text,
    // which the last check cuts out.
    ed().SetSelStart(ed().Length());
    QTest::keyClick(&ed(), Qt::Key_Return);
    EXPECT_EQ(ed().Text().substr(k.text.size()), k.enter);
  }
}

TEST_F(Window, LargeResultsOfWholeTextCommandsAreExact) {
  // A command's result is taken over as the text, without a copy.
  std::string text, want;
  while (text.size() < 9u * 1024 * 1024) {
    text += "keep <b>this</b> and a needle\r\n";
    want += "keep this and a haystack\r\n";
  }
  ed().LoadText(text);
  c().st.textChanged = false;
  RemoveHtmlTags(c());
  ReplaceAll(c(), "needle", "haystack", MatchCase::Yes);
  EXPECT_EQ(ed().Text().size(), want.size());
  EXPECT_TRUE(ed().Text() == want);
  EXPECT_TRUE(c().st.textChanged);
  EXPECT_EQ(ed().SelStart(), static_cast<Pos>(want.size() - 2));  // after the last replacement
}

TEST_F(Window, EditorOperationsWorkOnBytes) {
  // The explicit length carries the zero byte; a plain literal would end at it, after "ab".
  ed().SetText(std::string("ab\0cd\xe9", 6));
  EXPECT_EQ(ed().encoding(), Encoding::Latin1);  // not UTF-8: shown as Latin-1
  ed().SetSelStart(1);
  ed().SetSelLength(3);
  EXPECT_EQ(ed().SelText(), std::string("b\0c", 3));
  // Bytes 1 to 3 are replaced by three others, so the length stays 6 and the caret lands behind
  // them, at 1 + 3 = 4.
  ed().SetSelText(std::string("X\0Y", 3));
  EXPECT_EQ(ed().Text(), std::string("aX\0Yd\xe9", 6));
  EXPECT_EQ(ed().SelStart(), 4);
  ed().Insert(0, std::string("\0", 1));
  EXPECT_EQ(ed().Length(), 7);
  ed().SetText("caf\xc3\xa9");
  // The encoding is judged anew for the new text; the earlier Latin-1 does not stick.
  EXPECT_EQ(ed().encoding(), Encoding::Utf8);
}

TEST_F(Window, EnterFollowsTheTextsLineEnds) {
  // A text without line ends yet takes the platform's own.
  const std::string nl(PlatformLineEnd());
  struct Case {
    std::string text, want;
  } cases[] = {{"a\nb", "a\nb\n"}, {"a\r\nb", "a\r\nb\r\n"}, {"a\rb", "a\rb\r"}, {"ab", "ab" + nl}};
  for (const auto& k : cases) {
    ed().SetText(k.text);
    ed().SetSelStart(ed().Length());
    QTest::keyClick(&ed(), Qt::Key_Return);
    EXPECT_EQ(ed().Text(), k.want);
  }
  // After New: two lines typed are two platform line ends.
  c().st.textChanged = false;
  NewFile(c());
  QTest::keyClicks(&ed(), "a");
  QTest::keyClick(&ed(), Qt::Key_Return);
  QTest::keyClicks(&ed(), "b");
  QTest::keyClick(&ed(), Qt::Key_Return);
  EXPECT_EQ(ed().Text(), "a" + nl + "b" + nl);
}

TEST_F(Window, AClickEmptiesTheStatusAndOnlyTypingMarksTheTextChanged) {
  ed().SetText("plain text");
  // SetText counts as a change, as ExitAsksFirstAndCancelKeepsRunning relies on, so the flag is
  // cleared before the clicks are judged.
  c().st.textChanged = false;
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    w->host().SetStatus("old");
    // The click goes to the viewport, the child widget that shows the text and takes the mouse.
    QTest::mouseClick(ed().viewport(), button, {}, QPoint(10, 10));
    EXPECT_FALSE(c().st.textChanged) << button;
    EXPECT_EQ(w->messageLabel()->text(), "") << button;
  }
  QTest::keyClicks(&ed(), "typed");
  EXPECT_TRUE(c().st.textChanged);
}

TEST_F(Window, AClickOnALinkOfAnUnchangedPageOpensItsTargetAtOnce) {
  TempDir dir;
  const std::string b = dir.Write("b.htm", "page b");
  const std::string index = dir.Write("index.htm", "<a href=\"b.htm\">bbbbbbbbbbbbbbbbbbbb</a>");
  OpenPathList(c(), {index});
  ASSERT_FALSE(c().st.textChanged);
  // A question, should one come, is recorded and closed; once the click is done nothing is watched.
  auto watch = std::make_shared<std::pair<bool, bool>>(true, false);  // watching, a question came
  test_support::WhenModal([watch](QWidget* m) {
    if (!watch->first) return;
    watch->second = true;
    m->close();
  });
  QTest::mouseClick(ed().viewport(), Qt::LeftButton, {}, QPoint(ed().viewport()->width() / 4, 6));
  watch->first = false;
  EXPECT_FALSE(watch->second) << "a question came";
  EXPECT_EQ(w->windowTitle(), Q("Nudax editor - " + b + " - file #1 of 1"));
  EXPECT_EQ(ed().Text(), "page b");
  EXPECT_EQ(ReadFile(index), "<a href=\"b.htm\">bbbbbbbbbbbbbbbbbbbb</a>");
}

// The whole-text commands on a text past 8 MiB are one undo step each, and the typing before them
// stays in the history: undo comes back through both to the text as loaded, redo to the result.
TEST_F(Window, WholeTextCommandsOnALargeTextAreUndoneWithTheTypingBeforeThem) {
  std::string dos, lf;
  while (dos.size() < 9u * 1024 * 1024) {
    dos += "keep <b>this</b> and a needle\r\n";
    lf += "keep <b>this</b> and a needle\n";
  }
  struct Case {
    const char* name;
    const std::string& text;
    void (*command)(Context&);
  } cases[] = {
      {"Replace All", dos, [](Context& c) { ReplaceAll(c, "needle", "haystack", MatchCase::Yes); }},
      {"Clear", dos, ClearText},
      {"Remove Html Tags", dos, RemoveHtmlTags},
      {"Unix -> Dos", lf, TextUnixToDos},
      {"Dos -> Unix", dos, TextDosToUnix},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ed().LoadText(k.text);
    ed().SetSelStart(0);
    QTest::keyClick(&ed(), Qt::Key_X);
    const std::string typed = "x" + k.text;
    ASSERT_TRUE(ed().Text() == typed);
    k.command(c());
    const std::string result(ed().Text());
    ASSERT_FALSE(result == typed);
    QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(ed().Text() == typed);
    QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(ed().Text() == k.text);
    QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(ed().Text() == result);
  }
}

TEST_F(Window, EveryKindOfChangeMarksTheTextChangedInSmallAndLargeTexts) {
  // The second size is 1.5 MiB, more than the one-MiB piece in which files are read.
  for (size_t size : {size_t{10}, size_t{1536} * 1024}) {
    Pos length;
    TempDir dir;
    ASSERT_TRUE(OpenInEditor(c(), dir.Write("t.txt", std::string(size, 'a')), length));
    EXPECT_FALSE(c().st.textChanged);
    QTest::keyClicks(&ed(), "x y");  // typing: two undo steps, one a word
    EXPECT_TRUE(c().st.textChanged) << size;
    // Clearing the flag by hand makes the next check prove that undo itself reports a change, not
    // that the typing did.
    c().st.textChanged = false;
    QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier);  // the control's own undo
    EXPECT_TRUE(c().st.textChanged) << size;
    // Typing added three bytes. Undo takes back only the last word, "y", and leaves "x " behind,
    // so 10 bytes have become 13 and then 12.
    EXPECT_EQ(ed().Length(), static_cast<Pos>(size) + 2);
    // Undo back to the text as loaded: unchanged again; redo leaves it.
    QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ed().Length(), static_cast<Pos>(size));
    EXPECT_FALSE(c().st.textChanged) << size;
    QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // Redo leads away from the loaded text again, so the mark returns.
    EXPECT_TRUE(c().st.textChanged) << size;
    c().st.textChanged = false;
    ed().Insert(ed().Length(), "y");  // a command's change
    EXPECT_TRUE(c().st.textChanged) << size;
  }
}

TEST_F(Window, ExitAsksFirstAndCancelKeepsRunning) {
  ed().SetText("work");
  auto seen = AnswerNextBox(QMessageBox::Cancel);
  w->menuAction("ExitMenu")->trigger();
  // No file is open, so the quotes in the question are empty.
  EXPECT_EQ(seen->text, "Text has been changed. Save file \"\"?");
  EXPECT_EQ(seen->title, "NUDAX");
  EXPECT_EQ(seen->icon, QMessageBox::Question);
  EXPECT_EQ(seen->defaultButton, QMessageBox::Yes);
  // Cancel must leave both the program and the text as they were; only the answer No below lets
  // the same command end it.
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(ed().Text(), "work");
  AnswerNextBox(QMessageBox::No);
  w->menuAction("ExitMenu")->trigger();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(w->ended());
  EXPECT_FALSE(RunOneTurn(*w));  // the loop is left for good
}

TEST_F(Window, CloseRequestAsksFirst) {
  ed().SetText("work");
  AnswerNextBox(QMessageBox::Cancel);
  w->close();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(ends, 0);
  // The flag decides, not the text: "work" is still unsaved, but with the flag cleared the window
  // closes without a question.
  c().st.textChanged = false;
  w->close();  // no question
  EXPECT_EQ(ends, 1);
}

TEST_F(Window, SaveAtExitWritesTheFile) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "old");
  Pos length;
  OpenInEditor(c(), path, length);
  // The test sets the file list itself, so that answering Yes has a current file to write to.
  c().st.nav.SetList(0, {path});
  ed().SetText("new");
  AnswerNextBox(QMessageBox::Yes);
  w->menuAction("ExitMenu")->trigger();
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(ends, 1);
}

TEST_F(Window, TheFileChooserGivesFolderAndWholeNames) {
  TempDir dir;
  dir.Write("my notes.txt", "x");
  dir.Write("b.txt", "y");
  test_support::WhenModal([&](QWidget* m) {
    auto* dialog = qobject_cast<QFileDialog*>(m);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Open file(s)");
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"Any (*)", "Html (*.htm *.html)", "Txt (*.txt)"}));
    // The current path opens its folder with the file selected; the folder is listed in the background.
    EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(dir.path()));
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(name);
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->text() == "b.txt"; }, 5000)) << name->text().toStdString();
    QTest::qWait(50);
    name->setText("\"my notes.txt\" \"b.txt\"");
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  FileChoice choice = w->host().ShowFileChooser(
      {dir / "b.txt", "Open file(s)", "Any|*.*|Html|*.htm;*.html|Txt|*.txt", FileChooserFlags::ExistingFiles});
  ASSERT_TRUE(choice.chosen);
  EXPECT_EQ(choice.folder, dir.path());
  // Whole names, in the order typed, whatever the chooser had selected at the start.
  EXPECT_THAT(choice.names, ::testing::ElementsAre("my notes.txt", "b.txt"));

  test_support::WhenModal([](QWidget* m) { qobject_cast<QDialog*>(m)->reject(); });
  EXPECT_FALSE(w->host().ShowFileChooser({"", "Save File As", "", FileChooserFlags::OneName}).chosen);
}

TEST_F(Window, LinesWrapAtTheRightMarginGiven) {
  std::string line;
  for (int i = 0; i < 150; ++i) line += "word ";
  ed().SetText(line);
  // The right edge of the widest display line, and how many display lines the text takes.
  auto widest = [&] {
    // Spaces are left out of the measure, since a space at the end of a row may hang past the
    // margin.
    qreal right = 0;
    for (Pos p = 0; p < ed().Length(); ++p)
      if (ed().Text()[p] != ' ') right = std::max(right, ed().CharRect(p).right());
    return right;
  };
  auto lines = [&] { return ed().view().RowCount(); };
  const int full = ed().viewport()->width();
  ASSERT_GT(full, 200);
  ed().SetRightMargin(full);
  const Pos fullLines = lines();
  // The text must really use the width; a far too narrow wrap would also satisfy the upper bound.
  EXPECT_GT(widest(), full / 2);
  EXPECT_LE(widest(), full);
  ed().SetRightMargin(full / 2);
  EXPECT_LE(widest(), full / 2);
  // Half the width takes about twice the rows. The - 1 allows for a last row that was less than
  // half full: 5 full-width rows need at least 9.
  EXPECT_GE(lines(), 2 * fullLines - 1);
  ed().SetRightMargin(full);
  // Going back to the first margin must give the first count, so nothing of the narrow wrap is
  // kept.
  EXPECT_EQ(lines(), fullLines);
}

TEST_F(Window, AltLeftRightAndUpBrowseAsInABrowser) {
  TempDir dir;
  const std::string a = dir.Write("a.txt", "aaa"), b = dir.Write("b.txt", "bbb");
  OpenPathList(c(), {a, b});
  ed().SetFocus();
  QTest::keyClick(&ed(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(w->windowTitle(), Q("Nudax editor - " + b + " - file #2 of 2"));
  QTest::keyClick(&ed(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(w->windowTitle(), Q("Nudax editor - " + a + " - file #1 of 2"));
  QTest::keyClick(&ed(), Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(w->messageLabel()->text(), "At highest level");
  // The text is still the first file's, unchanged by the failed step up.
  EXPECT_EQ(ed().Text(), "aaa");  // the keys reached the commands, not the text
}

TEST_F(Window, TheFirstLineInViewComesBackByItsBytePosition) {
  // Short lines and long wrapped ones; a place inside a wrapped line is its row, not its line.
  std::string text;
  for (int i = 0; i < 200; ++i) {
    text += "line " + std::to_string(i);
    if (i % 10 == 5)
      for (int k = 0; k < 60; ++k) text += " word" + std::to_string(k);
    text += "\r\n";
  }
  ed().SetText(text);
  // The layout runs first, so that the rows are those of the real width before any of them is
  // compared.
  w->RunLayout();
  const Pos longLine = static_cast<Pos>(text.find("line 105 ")), wrappedInside = longLine + 250;
  const Pos shortLine = static_cast<Pos>(text.find("line 42\r\n"));
  const auto& view = ed().view();
  ASSERT_GT(view.RowOfPos(wrappedInside) - view.RowOfPos(longLine), 1);  // two rows down, at least
  struct Case {
    Pos pos;
    Pos fromAtLeast, upTo;  // the first byte in view lies in [fromAtLeast, upTo]
  } cases[] = {
      {shortLine, shortLine, shortLine},
      {shortLine + 3, shortLine, shortLine},
      {longLine, longLine, longLine},
      {wrappedInside, longLine + 1, wrappedInside},
      {0, 0, 0},
  };
  for (const auto& k : cases) {
    // Starting from the top gives each case the same view to scroll from, so no case passes on the
    // position left by the one before.
    ed().ScrollToShow(0);
    ed().ScrollToShow(k.pos);
    const Pos first = ed().FirstVisiblePos();
    // For the place inside the wrapped line the lower bound is one past the line's start, so
    // showing the line from its beginning fails.
    EXPECT_GE(first, k.fromAtLeast) << k.pos;
    EXPECT_LE(first, k.upTo) << k.pos;
    EXPECT_EQ(ed().CharAtPoint(QPointF(1, 1)), first) << k.pos;  // what the top left corner shows
    // The same place again gives the same view.
    ed().ScrollToShow(0);
    ed().ScrollToShow(first);
    EXPECT_EQ(ed().FirstVisiblePos(), first) << k.pos;
  }
}

TEST_F(Window, AResizeWrapsTheTextAtTheWidthItShows) {
  std::string line;
  for (int i = 0; i < 400; ++i) line += "word ";
  ed().SetText(line);
  // Narrower and wider in turn: the margin the layout gives and the control's own width agree.
  for (const int width : {700, 420, 900, 380, 900}) {
    w->resize(width, 400);
    QTest::qWait(20);
    w->RunLayout();
    const int cells = static_cast<int>(ed().viewport()->width() / ed().CellSize().width());
    EXPECT_EQ(ed().view().Width(), cells) << width;
    Pos widest = 0;
    for (Pos r = 0; r < ed().view().RowCount(); ++r) {
      const Row row = ed().view().RowAt(r);
      widest = std::max(widest, row.end - row.start);
    }
    EXPECT_LE(widest, cells + 1) << width;  // a row's last space may hang past the edge
    EXPECT_GE(widest, cells - 5) << width;  // words of five fill the rows to the edge
  }
}

TEST_F(Window, LayoutPlacesTheControls) {
  w->resize(700, 500);
  QTest::qWait(20);
  w->RunLayout();
  const QRect text = ed().geometry();
  EXPECT_EQ(text.top(), w->toolbar()->geometry().bottom() + 1);
  EXPECT_EQ(text.width(), w->pic()->width());
  EXPECT_EQ(w->messageLabel()->geometry().top(), text.bottom() + 1);
  // The one pixel of tolerance allows for rounding 0.6 of the width to whole pixels.
  EXPECT_NEAR(w->messageLabel()->width(), 0.6 * w->pic()->width(), 1);
  EXPECT_NEAR(w->dndLabel()->geometry().right() + 1, w->pic()->width(), 1);
}

// The layout runs again when the toolbar's height changes, with no resize and no call of its own.
TEST_F(Window, TheLayoutFollowsAToolbarWhoseHeightChanges) {
  w->resize(700, 500);
  QTest::qWait(20);
  const auto follows = [&] { return ed().geometry().top() == w->toolbar()->geometry().bottom() + 1; };
  ASSERT_TRUE(QTest::qWaitFor(follows, 1000));
  const int before = w->toolbar()->height();
  // The row takes the height it asks for, and the editor starts right below it.
  const auto laidOut = [&] { return w->toolbar()->height() == w->toolbar()->sizeHint().height() && follows(); };
  w->toolbar()->setIconSize(QSize(48, 48));
  EXPECT_TRUE(QTest::qWaitFor(laidOut, 1000));
  EXPECT_GT(w->toolbar()->height(), before);
  w->toolbar()->setIconSize(QSize(16, 16));
  EXPECT_TRUE(QTest::qWaitFor(laidOut, 1000));
  EXPECT_EQ(w->toolbar()->height(), before);
}

// A key repaints the position indicator and the scroll bar; neither repaint paints the client area
// or the editor's frame under it (each costs a paint and a layout), and the window looks as it did
// when they were painted under them.
TEST_F(Window, TheIndicatorAndTheScrollBarRepaintWithNothingUnderThem) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\r\n";
  ed().SetText(text);
  QTest::qWait(20);
  struct PaintCount : QObject {
    std::map<QObject*, int> paints;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints[o];
      return false;
    }
  } counter;
  for (QObject* o :
       {static_cast<QObject*>(w->pic()), static_cast<QObject*>(&ed()), static_cast<QObject*>(w->toolbar())})
    o->installEventFilter(&counter);
  w->positionLabel()->repaint();
  ed().verticalScrollBar()->repaint();
  EXPECT_EQ(counter.paints[w->pic()], 0);
  EXPECT_EQ(counter.paints[&ed()], 0);
  // The indicator's row, under the indicator: once, where the row has room for it (a window
  // too narrow for the indicator shows none, and nothing is painted).
  EXPECT_EQ(counter.paints[w->toolbar()], w->positionLabel()->width() > 0 ? 1 : 0)
      << "the indicator is " << w->positionLabel()->width() << " pixels wide";
  // The same pixels as with the client area painted under the row.
  const QImage own = w->grab().toImage();
  w->toolbar()->setAutoFillBackground(false);
  const QImage under = w->grab().toImage();
  w->toolbar()->setAutoFillBackground(true);
  EXPECT_TRUE(own == under);
}

}  // namespace
}  // namespace nudax
