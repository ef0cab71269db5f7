// The position indicator's column and selection size in long lines of letters of many bytes, which
// the control counts from the wrap's checkpoints: against the caret's own steps from the line's
// start, after typing and edits that move the checkpoints.
#include <QKeyEvent>
#include <string>

#include "text/qt/EditorFixture.h"

namespace nudax::test_support {
namespace {

using EditorColumns = EditorFixture;

// The characters from the start of pos's line to pos, one caret step at a time.
Pos Stepped(const Document& d, Pos pos) {
  Pos n = 0;
  for (Pos p = d.LineStart(d.LineOfPos(pos)); p < pos; p = d.NextCharPos(p)) ++n;
  return n;
}

// Words of Hebrew with points, Arabic, Chinese, e with a combining acute, an emoji sequence,
// ASCII and a TAB, into one line of many checkpoints and a short line after it.
std::string LongMixedLine() {
  const char* words[] = {"\xD7\xA9\xD6\xB8\xD7\x9C\xD7\x95\xD6\xB9\xD7\x9D",  // Hebrew with points
                         "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",                  // Arabic
                         "\xE4\xB8\xAD\xE6\x96\x87",                          // Chinese
                         "e\xCC\x81t\xC3\xA9",                                // decomposed and composed e
                         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",                  // thumb with a skin tone
                         "plain",
                         "\t"};
  std::string s;
  for (int i = 0; s.size() < 200000; ++i) {
    s += words[(i * 7 + i / 5) % 7];
    s += ' ';
  }
  return s + "\nshort \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D line";
}

TEST_F(EditorColumns, TheColumnAndSelectionInALongLineAgreeWithTheCaretSteps) {
  WrapAt(40);
  ed->SetText(LongMixedLine());
  const Document& d = ed->document();
  const Pos lineEnd = d.LineEnd(0);
  // Far into the line, at its end (Ctrl+End's line), and on the line after it.
  for (Pos pos : {d.CharBoundaryAtOrBefore(lineEnd / 3), d.CharBoundaryAtOrBefore(lineEnd - 5), lineEnd, d.Length() - 3,
                  d.Length()}) {
    ed->SetSelection(pos, pos);
    EXPECT_EQ(ed->CaretColumn(), Stepped(d, pos)) << pos;
  }
  const Pos a = d.CharBoundaryAtOrBefore(1000), b = d.CharBoundaryAtOrBefore(lineEnd - 777);
  ed->SetSelection(a, b);
  EXPECT_EQ(ed->SelectedChars(), Stepped(d, b) - Stepped(d, a));
  ed->SetSelection(b, d.Length());
  EXPECT_EQ(ed->SelectedChars(), Stepped(d, lineEnd) - Stepped(d, b) + 1 + Stepped(d, d.Length()));

  // Edits before the caret move the checkpoints past them: a mark that joins the letter before
  // it, a deleted letter, a pasted piece of lines; the column is counted afresh each time.
  const Pos mid = d.CharBoundaryAtOrBefore(lineEnd / 2);
  ed->SetSelection(mid, mid);
  Type(QString::fromUtf8("\xCC\x81x\xD7\xA9"));
  ed->ReplaceRange(10, d.NextCharPos(10), QString(), EditKind::Command);
  ed->ReplaceRange(500, 500, QString::fromUtf8("\xD8\xB3 ab\ncd \xE4\xB8\xAD"), EditKind::Command);
  for (Pos pos : {d.CharBoundaryAtOrBefore(d.Length() / 2), d.LineEnd(1), d.LineEnd(d.LineOfPos(d.Length()) - 1)}) {
    ed->SetSelection(pos, pos);
    EXPECT_EQ(ed->CaretColumn(), Stepped(d, pos)) << pos;
  }
}

}  // namespace
}  // namespace nudax::test_support
