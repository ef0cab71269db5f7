// The editor control in the real window: undo back to the saved text leaves it unchanged, the
// context menu runs the window's commands, and the commands' clipboard follows the text's encoding.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QMenu>
#include <QTest>

#include "files/FileSteps.h"
#include "model/Messages.h"
#include "support/TempDir.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::ReadFile;
using test_support::TempDir;

class EditorInWindow : public test_support::WindowFixture {};

TEST_F(EditorInWindow, UndoBackToTheTextAsLoadedOrSavedLeavesItUnchanged) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "abc");
  Pos length = 0;
  ASSERT_TRUE(OpenInEditor(c(), path, length));
  ed().SetSelStart(3);
  QTest::keyClicks(&ed(), "d");
  EXPECT_TRUE(c().st.textChanged);
  QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ed().Text(), "abc");
  EXPECT_FALSE(c().st.textChanged);  // as loaded
  QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(c().st.textChanged);
  // Saved: this text is now the one undo comes back to, and the loaded one is a change.
  ASSERT_TRUE(SaveText(c(), path));
  c().st.textChanged = false;
  QTest::keyClicks(&ed(), "e");
  QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ed().Text(), "abcd");
  EXPECT_FALSE(c().st.textChanged);
  QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ed().Text(), "abc");
  EXPECT_TRUE(c().st.textChanged);
  EXPECT_EQ(ReadFile(path), "abcd");
}

TEST_F(EditorInWindow, TheContextMenuRunsTheWindowsCommands) {
  ed().SetText("one two");
  ed().SetSelStart(0);
  ed().SetSelLength(3);
  host().SetStatus("old");
  QTest::mouseClick(ed().viewport(), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(w->messageLabel()->text(), "");  // MouseUp emptied the status line
  QMenu* menu = ed().ContextMenu();
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
  QList<QAction*> actions;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) actions.push_back(a);
  ASSERT_EQ(actions.size(), 7);
  for (auto [i, name] :
       {std::pair{2, "CutMenu"}, {3, "CopyMenu"}, {4, "PasteMenu"}, {5, "ClearMenu"}, {6, "SelectAllMenu"}})
    EXPECT_EQ(actions[i], w->menuAction(name)) << name;
  actions[3]->trigger();  // Copy
  menu->hide();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "one");
  ed().SetSelStart(7);
  w->menuAction("PasteMenu")->trigger();
  EXPECT_EQ(ed().Text(), "one twoone");
}

TEST_F(EditorInWindow, TheCommandsClipboardFollowsTheTextsEncoding) {
  // A Latin-1 text whose selected bytes happen to form UTF-8 copies them as Latin-1 characters.
  ed().SetText("\xff \xc3\xa9");
  ASSERT_EQ(ed().encoding(), Encoding::Latin1);
  ed().SetSelStart(2);
  ed().SetSelLength(2);
  w->menuAction("CopyMenu")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1("\xc3\xa9"));
  // Pasting Latin-1 characters gives their bytes; a character outside Latin-1 is refused, never a "?".
  QGuiApplication::clipboard()->setText(QString::fromUtf8("\xc3\xbc"));
  ed().SetSelStart(0);
  w->menuAction("PasteMenu")->trigger();
  EXPECT_EQ(ed().Text(), "\xfc\xff \xc3\xa9");
  QGuiApplication::clipboard()->setText(QString::fromUtf8("a\xe2\x82\xac"));
  w->menuAction("PasteMenu")->trigger();
  EXPECT_EQ(ed().Text(), "\xfc\xff \xc3\xa9");
  EXPECT_EQ(w->messageLabel()->text().toStdString(), messages::kLatin1Refusal);
  // Typed, the same refusal shows in the status line.
  host().SetStatus("");
  QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xe2\x82\xac"));
  QApplication::sendEvent(&ed(), &euro);
  EXPECT_EQ(ed().Text(), "\xfc\xff \xc3\xa9");
  EXPECT_EQ(w->messageLabel()->text().toStdString(), messages::kLatin1Refusal);
}

}  // namespace
}  // namespace nudax
