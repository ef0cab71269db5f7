// The control as a screen reader sees it: text and offsets in characters, caret and selection,
// units by character, word and line, the place of every character, edits through the edit path,
// and the events of caret moves, selections and changes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "EditorFixture.h"

namespace nudax {
namespace {

class Accessible : public test_support::EditorFixture {
 protected:
  QAccessibleInterface* iface = nullptr;
  QAccessibleTextInterface* text = nullptr;
  QAccessibleEditableTextInterface* editable = nullptr;

  void SetUp() override {
    EditorFixture::SetUp();
    iface = QAccessible::queryAccessibleInterface(ed);
    ASSERT_TRUE(iface);
    text = iface->textInterface();
    editable = iface->editableTextInterface();
    ASSERT_TRUE(text);
    ASSERT_TRUE(editable);
  }
};

// What the control tells readers, as "kind offset [end] text".
std::vector<std::string>* seen = nullptr;
void Record(QAccessibleEvent* e) {
  if (!seen) return;
  switch (e->type()) {
    case QAccessible::TextCaretMoved:
      seen->push_back("caret " + std::to_string(static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition()));
      break;
    case QAccessible::TextSelectionChanged: {
      auto* s = static_cast<QAccessibleTextSelectionEvent*>(e);
      seen->push_back("selection " + std::to_string(s->selectionStart()) + " " + std::to_string(s->selectionEnd()));
      break;
    }
    case QAccessible::TextInserted: {
      auto* s = static_cast<QAccessibleTextInsertEvent*>(e);
      seen->push_back("insert " + std::to_string(s->changePosition()) + " " + s->textInserted().toStdString());
      break;
    }
    case QAccessible::TextRemoved: {
      auto* s = static_cast<QAccessibleTextRemoveEvent*>(e);
      seen->push_back("remove " + std::to_string(s->changePosition()) + " " + s->textRemoved().toStdString());
      break;
    }
    default:
      break;
  }
}

TEST_F(Accessible, TextCaretAndSelectionInCharacters) {
  EXPECT_EQ(iface->role(), QAccessible::EditableText);
  EXPECT_EQ(iface->text(QAccessible::Name), "Text");
  EXPECT_TRUE(iface->state().multiLine);
  EXPECT_TRUE(iface->state().editable);
  // é is two bytes and one character, 😀 four bytes and two UTF-16 characters; CR and LF count one each.
  Load("caf\xc3\xa9\r\n\xf0\x9f\x98\x80!");
  EXPECT_EQ(text->characterCount(), 9);
  EXPECT_EQ(text->text(0, -1), QString::fromUtf8("caf\xc3\xa9\r\n\xf0\x9f\x98\x80!"));
  EXPECT_EQ(text->text(3, 6), QString::fromUtf8("\xc3\xa9\r\n"));
  ed->SetSelStart(11);  // before the !
  EXPECT_EQ(text->cursorPosition(), 8);
  Select(2, 5);
  ASSERT_EQ(text->selectionCount(), 1);
  int s = -1, e = -1;
  text->selection(0, &s, &e);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 4);
  text->setSelection(0, 6, 8);
  EXPECT_EQ(ed->SelStart(), 7);
  EXPECT_EQ(ed->SelLength(), 4);
  text->setCursorPosition(4);
  EXPECT_EQ(ed->SelStart(), 5);
  EXPECT_EQ(text->selectionCount(), 0);
}

TEST_F(Accessible, UnitsByCharacterWordAndShownLine) {
  WrapAt(10);
  Load("aaaa bbbb cccc\r\nnext");  // rows: "aaaa bbbb ", "cccc" + CR LF, "next"
  struct Case {
    QAccessible::TextBoundaryType type;
    int offset;
    QString at, before, after;
  } cases[] = {
      {QAccessible::CharBoundary, 5, "b", " ", "b"},
      {QAccessible::WordBoundary, 6, "bbbb", " ", " "},
      {QAccessible::LineBoundary, 2, "aaaa bbbb ", "", "cccc\r\n"},
      {QAccessible::LineBoundary, 11, "cccc\r\n", "aaaa bbbb ", "next"},
      {QAccessible::LineBoundary, 17, "next", "cccc\r\n", ""},
      {QAccessible::ParagraphBoundary, 2, "aaaa bbbb cccc\r\n", "", "next"},
  };
  for (const Case& k : cases) {
    int s = 0, e = 0;
    EXPECT_EQ(text->textAtOffset(k.offset, k.type, &s, &e), k.at) << k.type << " " << k.offset;
    EXPECT_EQ(text->text(s, e), k.at);
    EXPECT_EQ(text->textBeforeOffset(k.offset, k.type, &s, &e), k.before) << k.type << " " << k.offset;
    EXPECT_EQ(text->textAfterOffset(k.offset, k.type, &s, &e), k.after) << k.type << " " << k.offset;
  }
}

TEST_F(Accessible, CharacterRectAndOffsetAtPointAgreeForEveryCharacter) {
  WrapAt(12);
  // Wrapped words, a word longer than the row, a TAB, a wide character, a combining mark, a
  // control character, CR LF, lone LF and CR.
  Load(
      "one two three four\tfive \xe4\xbd\xa0\xe5\xa5\xbd e\xcc\x81 x\x01y "
      "abcdefghijklmnopqrstuvwxyz\r\nline\nnext\rlast");
  const int count = text->characterCount();
  QRect previous;
  int checked = 0;
  for (int i = 0; i < count; ++i) {
    const QRect r = text->characterRect(i);
    if (r.width() == 0) continue;  // the LF of a CR LF has no place of its own
    if (r == previous) continue;   // a combining mark is drawn over the character before it
    EXPECT_EQ(text->offsetAtPoint(r.center()), i) << i;
    EXPECT_EQ(text->offsetAtPoint(r.topLeft()), i) << i;
    EXPECT_EQ(text->offsetAtPoint(r.bottomRight()), i) << i;
    EXPECT_EQ(r.height(), static_cast<int>(ed->CellSize().height()));
    // Characters follow each other: on a row left to right, then on the next row.
    if (!previous.isNull()) EXPECT_TRUE(r.top() > previous.top() || r.left() >= previous.right()) << i;
    previous = r;
    ++checked;
  }
  EXPECT_GT(checked, count - 3);
  // The combining mark is drawn over its e; the wide character takes two cells.
  const int wide = 24, mark = 28;
  EXPECT_EQ(text->text(wide, wide + 1), QString::fromUtf8("\xe4\xbd\xa0"));
  EXPECT_NEAR(text->characterRect(wide).width(), 2 * ed->CellSize().width(), 1.5);
  EXPECT_EQ(text->text(mark, mark + 1), QString::fromUtf8("\xcc\x81"));
  EXPECT_EQ(text->characterRect(mark), text->characterRect(mark - 1));
  // Nowhere near a character.
  EXPECT_EQ(text->offsetAtPoint(ed->viewport()->mapToGlobal(QPoint(-20, 5))), -1);
}

TEST_F(Accessible, EditsGoThroughTheEditPathAndAreAnnounced) {
  std::vector<std::string> events;
  seen = &events;
  TextEditor::AccessibilityObserver() = Record;
  Load("hello world");
  events.clear();
  changes = 0;
  editable->insertText(5, QStringLiteral(","));
  EXPECT_EQ(Text(), "hello, world");
  EXPECT_GT(changes, 0);  // the window learns of it
  editable->deleteText(0, 1);
  EXPECT_EQ(Text(), "ello, world");
  editable->replaceText(6, 11, QString::fromUtf8("w\xc3\xb6rld"));
  EXPECT_EQ(Text(), "ello, w\xc3\xb6rld");
  EXPECT_TRUE(ed->isUndoAvailable());
  ed->SetSelStart(1);
  Select(1, 3);
  QTest::keyClick(ed, Qt::Key_Backspace);
  TextEditor::AccessibilityObserver() = nullptr;
  seen = nullptr;
  const std::vector<std::string> want = {
      "insert 5 ,",     "caret 6",  // insertText
      "remove 0 h",     "caret 0",  // deleteText
      "remove 6 world", "insert 6 w\xc3\xb6rld",
      "caret 11",                         // replaceText
      "caret 1",        "selection 1 3",  // the caret, then a selection
      "remove 1 ll",    "caret 1",        // Backspace on it
  };
  EXPECT_EQ(events, want);
  // A Latin-1 text refuses what it cannot hold, here as when typed.
  Load("\xff");
  statuses.clear();
  editable->insertText(1, QString::fromUtf8("\xe2\x82\xac"));
  EXPECT_EQ(Text(), "\xff");
  EXPECT_EQ(statuses.size(), 1u);
}

// A reader's strings end at a NUL: it gets the symbol the view draws for NUL and the other control
// characters, one for one, so that the whole text reaches it and every offset stays.
TEST_F(Accessible, ControlCharactersReachAReaderAsTheSymbolsTheViewDraws) {
  const QString nul = QString(QChar(0x2400)), soh = QString(QChar(0x2401)), del = QString(QChar(0x2421));
  const struct Case {
    const char* name;
    std::string bytes;
    QString shown;
  } cases[] = {
      {"NUL in a UTF-8 text", std::string("a\0b \xc3\xa9", 6), "a" + nul + QString::fromUtf8("b \xc3\xa9")},
      {"NUL in a Latin-1 text", std::string("a\0b \xe9", 5), "a" + nul + QString::fromUtf8("b \xc3\xa9")},
      {"C0 controls and DEL; TAB and line ends stay", std::string("\x01\x7f\tx\r\ny\rz\n\x1f", 11),
       soh + del + "\tx\r\ny\rz\n" + QString(QChar(0x241F))},
      {"a C1 control stays itself", "x\xc2\x85y", QString::fromUtf8("x\xc2\x85y")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Load(k.bytes);
    EXPECT_EQ(text->characterCount(), k.shown.size());
    EXPECT_EQ(text->text(0, -1), k.shown);
    EXPECT_EQ(iface->text(QAccessible::Value), k.shown);
    for (int i = 0; i < k.shown.size(); ++i) {
      int s = -1, e = -1;
      EXPECT_EQ(text->textAtOffset(i, QAccessible::CharBoundary, &s, &e), k.shown.mid(i, 1)) << i;
      EXPECT_EQ(s, i);
    }
  }

  // What a change announces, too.
  std::vector<std::string> events;
  seen = &events;
  TextEditor::AccessibilityObserver() = Record;
  Load("ab");
  events.clear();
  ed->Insert(1, std::string("\0\0", 2));
  ed->SetSelStart(1);
  ed->SetSelLength(1);
  QTest::keyClick(ed, Qt::Key_Delete);
  TextEditor::AccessibilityObserver() = nullptr;
  seen = nullptr;
  const std::string pictures = (nul + nul).toStdString();
  EXPECT_EQ(events, (std::vector<std::string>{"insert 1 " + pictures, "caret 1", "selection 1 2",
                                              "remove 1 " + nul.toStdString(), "caret 1"}));
}

}  // namespace
}  // namespace nudax
