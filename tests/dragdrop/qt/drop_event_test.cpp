// Files dropped on the real window and on its editor: one queued drop of full paths in order,
// acted on by the next turn of the main loop in each drop mode; the drop mode menu and label.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "app/qt/FileWatch.h"
#include "app/qt/MainLoop.h"
#include "app/qt/MainWindow.h"
#include "dragdrop/DropModeTable.h"
#include "links/LinkMarkup.h"
#include "model/Report.h"
#include "support/FileSupport.h"
#include "support/TempDir.h"
#include "support/qt/ModalDriver.h"

namespace nudax {
namespace {

using test_support::Exists;
using test_support::ReadFile;
using test_support::TempDir;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// What a file manager sends: the files as URLs, the bytes of their names escaped, entering over
// the target, then dropped there (the application delivers a drop to the widget that accepted the
// drag's entry).
void SendDrop(QWidget* target, const std::vector<std::string>& paths) {
  QMimeData mime;
  QList<QUrl> urls;
  for (const auto& p : paths)
    urls.push_back(QUrl::fromEncoded("file://" + QByteArray::fromStdString(p).toPercentEncoding("/")));
  mime.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_TRUE(drop.isAccepted());
}

class DropOnWindow : public ::testing::Test {
 protected:
  TempDir dir, work;
  test_support::ScopedCwd cwd{work.path()};
  MainWindow w{[] {}};
  void SetUp() override { w.Load(); }
  Context& c() { return w.context(); }
  std::string Text() const { return std::string(w.text1()->Text()); }
  void Choose(const char* menuName) { w.menuAction(menuName)->trigger(); }
  // A drop on the window, then the turn of the main loop that takes it.
  void DropAndTurn(const std::vector<std::string>& paths) {
    SendDrop(&w, paths);
    ASSERT_EQ(w.drops().queue.size(), 1u);
    RunOneTurn(w);
    EXPECT_TRUE(w.drops().queue.empty());
  }
};

TEST_F(DropOnWindow, ArrivesAsOneDropOfFullPathsInOrder) {
  const std::vector<std::string> paths{dir / "b.txt", dir / "a name with spaces.txt", dir / "c.txt"};
  std::string longName(200, 'n');
  const std::vector<std::string> more{dir / longName};
  SendDrop(&w, paths);
  SendDrop(w.text1(), more);
  // The editor's surface is its viewport, where a file manager's drop lands.
  SendDrop(w.text1()->viewport(), paths);
  ASSERT_EQ(w.drops().queue.size(), 3u);
  EXPECT_EQ(w.drops().queue[0], paths);
  EXPECT_EQ(w.drops().queue[1], more);  // a long name is taken whole
  EXPECT_EQ(w.drops().queue[2], paths);
  EXPECT_EQ(Text(), "");  // the editor never takes dropped files as text
}

TEST_F(DropOnWindow, MenuMovesTheCheckMarkAndLabel) {
  for (const DropModeRow& chosen : DropModeTable()) {
    Choose(chosen.menuName.data());
    EXPECT_EQ(w.dndLabel()->text(), Q(chosen.label));
    EXPECT_EQ(w.drops().mode, chosen.mode);
    for (const DropModeRow& other : DropModeTable())
      EXPECT_EQ(w.menuAction(other.menuName)->isChecked(), other.mode == chosen.mode) << other.menuName;
  }
  Choose("DNDDeleteMenu");
  Choose("DNDDeleteMenu");  // choosing the checked item again keeps it
  EXPECT_TRUE(w.menuAction("DNDDeleteMenu")->isChecked());
  EXPECT_EQ(w.dndLabel()->text(), "DnD = Delete Files");
}

TEST_F(DropOnWindow, OpenFiles) {
  const std::string a = dir.Write("a.txt", "first"), b = dir.Write("b.txt", "second");
  DropAndTurn({a, b});
  EXPECT_EQ(Text(), "first");
  EXPECT_EQ(w.windowTitle(), Q("Nudax editor - " + a + " - file #1 of 2"));
  EXPECT_EQ(w.messageLabel()->text(), Q(OpenedText(a, 5)));
  EXPECT_EQ(c().st.nav.PathAt(0, 1), b);
}

TEST_F(DropOnWindow, OpenFilesCancelInTheSavePromptKeepsTheText) {
  const std::string a = dir.Write("a.txt", "first");
  w.text1()->SetText("changed");
  ASSERT_TRUE(c().st.textChanged);
  auto box = test_support::AnswerNextBox(QMessageBox::Cancel);
  DropAndTurn({a});
  EXPECT_TRUE(box->text.startsWith("Text has been changed."));
  EXPECT_EQ(Text(), "changed");
  EXPECT_TRUE(c().st.textChanged);
  EXPECT_EQ(c().st.nav.PathAt(0, 0), "");
}

TEST_F(DropOnWindow, DeleteFiles) {
  const std::string a = dir.Write("a.txt", "a"), b = dir.Write("b.txt", "b");
  Choose("DNDDeleteMenu");
  DropAndTurn({a, b});
  EXPECT_FALSE(Exists(a));
  EXPECT_FALSE(Exists(b));
  EXPECT_EQ(w.messageLabel()->text(), Q("Deleted file \"" + b + "\""));
}

TEST_F(DropOnWindow, InsertFiles) {
  const std::string a = dir.Write("a.txt", "AA"), b = dir.Write("b.txt", "BB");
  w.text1()->SetText("0123");
  w.text1()->SetSelStart(2);
  Choose("DNDInsertFilesMenu");
  SendDrop(w.text1()->viewport(), {a, b});
  RunOneTurn(w);
  EXPECT_EQ(Text(), "01AABB23");
  EXPECT_EQ(w.text1()->SelStart(), 2);
}

// A name that is not UTF-8 arrives with its own bytes, whatever the mode; one that is, too.
TEST_F(DropOnWindow, ANameKeepsItsBytesWhenItIsNotUtf8) {
  for (const std::string name : {"caf\xE9.htm", "caf\xC3\xA9.htm", "\xFF\xFE.htm"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.Write(name, "page");
    Choose("DNDInsertLinksMenu");
    w.text1()->SetText("");
    c().st.textChanged = false;
    DropAndTurn({path});
    EXPECT_EQ(Text(), LinkMarkup(path));
    w.text1()->SetText("");
    c().st.textChanged = false;
    Choose("DNDOpenMenu");
    DropAndTurn({path});
    EXPECT_EQ(Text(), "page");
    EXPECT_EQ(c().st.shownPath, path);
  }
}

TEST_F(DropOnWindow, InsertLinks) {
  const std::string a = dir.Write("A.htm", "x");
  w.text1()->SetText("[]");
  w.text1()->SetSelStart(1);
  Choose("DNDInsertLinksMenu");
  DropAndTurn({a});
  const std::string markup = LinkMarkup(a);
  EXPECT_EQ(Text(), "[" + markup + "]");
  EXPECT_EQ(w.text1()->SelStart(), 1 + static_cast<Pos>(markup.size()));
}

TEST_F(DropOnWindow, ConversionModes) {
  const std::string a = dir.Write("a.txt", "a\nb\n");
  Choose("DNDUnixToDosMenu");
  DropAndTurn({a});
  EXPECT_EQ(ReadFile(a), "a\r\nb\r\n");
  EXPECT_EQ(w.messageLabel()->text(), Q("Converted \"" + a + "\""));
  Choose("DNDDosToUnixMenu");
  DropAndTurn({a});
  EXPECT_EQ(ReadFile(a), "a\nb\n");
}

// The window's watch of the shown file hears of the drop's conversion of it as the program's own:
// the text shows the file as it is now, and the drop's report stays.
TEST_F(DropOnWindow, AConversionOfTheShownFileIsNoOtherProgramsChange) {
  const std::string a = dir.Write("a.txt", "a\nb\n");
  DropAndTurn({a});
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.fileWatch()->Watched() == a; }, 2000));
  Choose("DNDUnixToDosMenu");
  DropAndTurn({a});
  const std::string report = "Converted \"" + a + "\"";
  EXPECT_EQ(w.messageLabel()->text().toStdString(), report);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Text() == "a\r\nb\r\n"; }, 3000));
  QTest::qWait(400);  // longer than the watch waits for a change to settle
  EXPECT_EQ(w.messageLabel()->text().toStdString(), report);
  EXPECT_FALSE(c().st.textChanged);
}

TEST_F(DropOnWindow, TempFilePresentShowsTheBoxOnce) {
  const std::string a = dir.Write("a.txt", "a\n"), b = dir.Write("b.txt", "b\n");
  work.Write("nudax.tmp", "");
  Choose("DNDUnixToDosMenu");
  auto box = test_support::AnswerNextBox(QMessageBox::Ok);
  DropAndTurn({a, b});
  EXPECT_EQ(box->text, "Temporary file \"nudax.tmp\" already exists.\r\nPlease delete it.");
  EXPECT_EQ(box->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(ReadFile(a), "a\n");
  EXPECT_EQ(ReadFile(b), "b\n");
}

// A click on Next file while an Insert Files drop reports its first file waits for the drop: both
// files go into the text they were dropped on, and Next file then shows other.txt as it is.
TEST_F(DropOnWindow, NextFileClickedDuringAnInsertFilesDropWaitsForIt) {
  const std::string index = dir.Write("index.htm", "<p>index</p>"), other = dir.Write("other.txt", "other");
  const std::string a = dir.Write("a.txt", "AAA"), b = dir.Write("b.txt", "BBB");
  DropAndTurn({index, other});
  ASSERT_EQ(Text(), "<p>index</p>");
  Choose("DNDInsertFilesMenu");
  auto* next = w.findChild<QToolButton*>("nextButton");
  ASSERT_NE(next, nullptr);
  SendDrop(w.text1()->viewport(), {a, b});
  // Posted after the drop's turn: it arrives with the events the drop's first report lets run.
  bool clicked = false;
  QMetaObject::invokeMethod(
      &w,
      [&] {
        clicked = true;
        next->click();
      },
      Qt::QueuedConnection);
  auto box = test_support::AnswerNextBox(QMessageBox::Yes);
  for (int i = 0; i < 20 && (!clicked || !w.drops().queue.empty()); ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(clicked);
  EXPECT_EQ(box->text, Q("Text has been changed. Save file \"" + index + "\"?"));
  EXPECT_EQ(ReadFile(index), "AAABBB<p>index</p>");
  EXPECT_EQ(ReadFile(other), "other");
  EXPECT_EQ(c().st.CurrentPath(), other);
  EXPECT_EQ(Text(), "other");
  EXPECT_FALSE(c().st.textChanged);
}

}  // namespace
}  // namespace nudax
