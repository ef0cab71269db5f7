// The control's clipboard keys: what Copy puts on the clipboard is decided by the text's
// encoding; Paste takes the clipboard's text as it is, line ends and all.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QTest>

#include "EditorFixture.h"

namespace nudax {
namespace {

class Clipboard : public test_support::EditorFixture {};

TEST_F(Clipboard, CopyGivesTheCharactersAsShown) {
  struct Case {
    const char* name;
    std::string text;
    Pos start, length;
    QString want;
  } cases[] = {
      {"UTF-8 text", "x caf\xc3\xa9 \r\n", 2, 5, QString::fromUtf8("caf\xc3\xa9")},
      // A Latin-1 text shows bytes that would form UTF-8 as two Latin-1 characters, and copies them so.
      {"Latin-1 text", "\xff caf\xc3\xa9", 2, 5, QString::fromLatin1("caf\xc3\xa9")},
      {"line ends kept", "a\r\nb\nc\rd", 0, 8, QStringLiteral("a\r\nb\nc\rd")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Load(k.text);
    Select(k.start, k.start + k.length);
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(ed, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), k.want);
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(ed, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), k.want);
  }
  // Nothing selected: the clipboard stays.
  QGuiApplication::clipboard()->setText("before");
  ed->SetSelStart(0);
  QTest::keyClick(ed, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_F(Clipboard, PasteTakesTheTextAsItIsInTheTextsEncoding) {
  struct Case {
    const char* name;
    std::string text;
    Pos start, length;
    QString clip;
    std::string want;
    Pos caret;
  } cases[] = {
      {"line ends never converted", "ab\r\n", 1, 0, QStringLiteral("1\n2\r\n3\r"), "a1\n2\r\n3\rb\r\n", 8},
      {"replaces the selection", "aXXb", 1, 2, QStringLiteral("y"), "ayb", 2},
      {"UTF-8 text", "ab", 1, 0, QString::fromUtf8("\xc3\xa9\xe2\x82\xac"),
       "a\xc3\xa9\xe2\x82\xac"
       "b",
       6},
      {"Latin-1 text", "\xff", 1, 0, QString::fromUtf8("\xc3\xa9"), "\xff\xe9", 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Load(k.text);
    Select(k.start, k.start + k.length);
    QGuiApplication::clipboard()->setText(k.clip);
    QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), k.want);
    EXPECT_EQ(ed->Caret(), k.caret);
    EXPECT_EQ(ed->SelLength(), 0);
    // Shift+Insert pastes the same; one undo step takes the paste back.
    ed->Undo();
    EXPECT_EQ(Text(), k.text);
    Select(k.start, k.start + k.length);
    QTest::keyClick(ed, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Text(), k.want);
  }
  EXPECT_TRUE(statuses.empty());
}

}  // namespace
}  // namespace nudax
