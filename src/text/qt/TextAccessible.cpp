/*
 * Answers Qt's accessibility queries for the editor by translating between two ways of counting:
 * Qt's int offsets, in UTF-16 units, and the document's byte positions (Pos). A query comes in as
 * an offset, PosOf turns it into a position, the document, view or editor answers, and OffsetOf
 * turns the result back. The before, at and after queries share Unit, which finds the piece of
 * text around an offset. The class adds no state of its own, so each answer reflects the editor at
 * the time of the call. The factory has to be installed before Qt first asks for an editor's
 * interface, which the TextEditor constructor sees to.
 */
#include "text/qt/TextAccessible.h"

#include <QAccessible>
#include <algorithm>
#include <climits>
#include <cmath>

#include "text/qt/TextEditor.h"

namespace nudax {

namespace {

// Qt calls this with the class names up an object's inheritance chain, so a null result lets it go
// on to a base class or another factory.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String("nudax::TextEditor") && object && object->isWidgetType())
    if (auto* editor = qobject_cast<TextEditor*>(object)) return new TextEditorAccessible(editor);
  return nullptr;
}

}  // namespace

void InstallTextEditorAccessibility() {
  // Each editor's constructor calls this; the static's initialiser runs once, so the factory is
  // installed once however many editors are made.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

TextEditorAccessible::TextEditorAccessible(TextEditor* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}

TextEditor* TextEditorAccessible::editor() const { return static_cast<TextEditor*>(widget()); }

// With several bases, each interface lies at its own address inside the object. The cast to the
// exact base must come before the conversion to void*, or Qt would call through the wrong virtual
// table.
void* TextEditorAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

QAccessible::State TextEditorAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.editable = true;
  s.multiLine = true;
  s.selectableText = true;
  s.focusable = true;
  return s;
}

QString TextEditorAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) {
    // The whole text only while it is of a size a reader can take at once.
    const Document& d = editor()->document();
    // AccessibleText takes byte positions, so the end is Length(), while the limit is compared
    // with the character count.
    if (d.CharCount() <= TextEditor::kAccessibleChangeLimit) return editor()->AccessibleText(0, d.Length());
    return {};
  }
  return QAccessibleWidget::text(t);
}

// Offsets outside the text are brought to its nearest end, so callers can pass on what a reader
// sent: -3 becomes 0.
Pos TextEditorAccessible::PosOf(int offset) const {
  const Document& d = editor()->document();
  return d.PosOfCharIndex(std::clamp<Pos>(offset, 0, d.CharCount()));
}

// Offsets past INT_MAX stay at INT_MAX instead of wrapping to a negative number.
int TextEditorAccessible::OffsetOf(Pos pos) const {
  return static_cast<int>(std::min<Pos>(editor()->document().CharIndexOfPos(pos), INT_MAX));
}

int TextEditorAccessible::characterCount() const {
  return static_cast<int>(std::min<Pos>(editor()->document().CharCount(), INT_MAX));
}

void TextEditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || editor()->SelLength() == 0) return;
  *startOffset = OffsetOf(editor()->SelStart());
  *endOffset = OffsetOf(editor()->SelStart() + editor()->SelLength());
}

int TextEditorAccessible::selectionCount() const { return editor()->SelLength() > 0 ? 1 : 0; }

// The editor has one selection, so adding one replaces it.
void TextEditorAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TextEditorAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex != 0) return;
  // Anchor and caret both go to the caret, so the selection ends without the caret moving.
  editor()->SetSelection(editor()->Caret(), editor()->Caret());
}

void TextEditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  // The start becomes the anchor and the end the caret; SetSelection moves either one off the
  // inside of a character.
  editor()->SetSelection(PosOf(startOffset), PosOf(endOffset));
}

int TextEditorAccessible::cursorPosition() const { return OffsetOf(editor()->Caret()); }

void TextEditorAccessible::setCursorPosition(int position) {
  const Pos pos = PosOf(position);
  editor()->SetSelection(pos, pos);
}

QString TextEditorAccessible::text(int startOffset, int endOffset) const {
  // A negative end means the end of the text.
  if (endOffset < 0) endOffset = characterCount();
  if (endOffset <= startOffset) return {};
  return editor()->AccessibleText(PosOf(startOffset), PosOf(endOffset));
}

void TextEditorAccessible::Unit(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const {
  const Document& d = editor()->document();
  const int count = characterCount();
  offset = std::clamp(offset, 0, count);
  const Pos pos = PosOf(offset);
  // The start of the next line is the end of this one, so the range takes in the line break; the
  // last line ends with the text.
  auto lineEnd = [&](Pos line) { return line + 1 < d.LineCount() ? d.LineStart(line + 1) : d.Length(); };
  switch (type) {
    case QAccessible::CharBoundary: {
      *start = offset;
      *end = std::min(count, offset + 1);
      // A character outside the basic plane is two offsets.
      const QString two = text(offset, std::min(count, offset + 2));
      if (two.size() == 2 && two[0].isHighSurrogate() && two[1].isLowSurrogate()) *end = offset + 2;
      return;
    }
    case QAccessible::WordBoundary: {
      Pos s = pos, e = pos;
      d.WordAt(pos, &s, &e);
      // Where WordAt finds no word, one character is the unit, so a reader moving by words still
      // gets something to step over.
      if (e <= s) {
        Unit(offset, QAccessible::CharBoundary, start, end);
        return;
      }
      *start = OffsetOf(s);
      *end = OffsetOf(e);
      return;
    }
    case QAccessible::LineBoundary: {
      // A line as shown: one row of the wrapped text, with the line end after its last row.
      const TextView& view = editor()->view();
      const Row row = view.RowAt(view.RowOfPos(pos));
      *start = OffsetOf(row.start);
      *end = OffsetOf(row.lastOfLine ? lineEnd(row.line) : row.end);
      return;
    }
    // Sentences are not told apart: both kinds give the whole unwrapped line with its line break.
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary: {
      const Pos line = d.LineOfPos(pos);
      *start = OffsetOf(d.LineStart(line));
      *end = OffsetOf(lineEnd(line));
      return;
    }
    case QAccessible::NoBoundary:
      *start = 0;
      *end = count;
      return;
  }
  *start = *end = offset;
}

QString TextEditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const {
  const int count = characterCount();
  // An offset equal to the count is valid: it is where the caret stands after the last character.
  if (offset < 0 || offset > count) {
    *startOffset = *endOffset = -1;
    return {};
  }
  if (offset == count && boundaryType == QAccessible::CharBoundary) {
    *startOffset = *endOffset = count;
    return {};
  }
  Unit(offset, boundaryType, startOffset, endOffset);
  return text(*startOffset, *endOffset);
}

QString TextEditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                               int* endOffset) const {
  const int count = characterCount();
  if (offset < 0 || offset > count) {
    *startOffset = *endOffset = -1;
    return {};
  }
  int s = 0, e = 0;
  if (offset == count && boundaryType == QAccessible::CharBoundary)
    s = count;
  else
    Unit(offset, boundaryType, &s, &e);
  if (s <= 0) {
    *startOffset = *endOffset = 0;
    return {};
  }
  // The unit before is the one holding the last offset ahead of this unit. In "ab\ncd" by
  // paragraph, offset 4 lies in [3, 5), so Unit(2) gives [0, 3), "ab\n".
  Unit(s - 1, boundaryType, startOffset, endOffset);
  return text(*startOffset, *endOffset);
}

QString TextEditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                              int* endOffset) const {
  const int count = characterCount();
  if (offset < 0 || offset > count) {
    *startOffset = *endOffset = -1;
    return {};
  }
  int s = 0, e = 0;
  Unit(offset, boundaryType, &s, &e);
  // An empty unit would end at the offset itself and be found again as its own successor; going on
  // by at least one prevents that.
  e = std::max(e, offset + 1);
  if (e >= count) {
    *startOffset = *endOffset = count;
    return {};
  }
  Unit(e, boundaryType, startOffset, endOffset);
  return text(*startOffset, *endOffset);
}

QRect TextEditorAccessible::characterRect(int offset) const {
  if (offset < 0 || offset > characterCount()) return {};
  const QRectF r = editor()->CharRect(PosOf(offset));
  // The whole pixels whose centres lie in the character's cells, so that every point of the
  // rectangle is the character's.
  const int left = static_cast<int>(std::ceil(r.left() - 0.5));
  const int top = static_cast<int>(std::ceil(r.top() - 0.5));
  // With cells from 9.6 to 19.2, left is ceil(9.1) = 10 and the right edge ceil(18.7) = 19, so the
  // width is 9. The next character starts at 19 too, leaving no gap or overlap. A place without
  // width, such as the end of the text, keeps width 0.
  const int width = r.width() > 0 ? static_cast<int>(std::ceil(r.right() - 0.5)) - left : 0;
  const int height = static_cast<int>(std::ceil(r.bottom() - 0.5)) - top;
  const QPoint origin = editor()->viewport()->mapToGlobal(QPoint(left, top));
  return QRect(origin, QSize(width, height));
}

int TextEditorAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint local = editor()->viewport()->mapFromGlobal(point);
  // The half pixel tests the pixel's centre, the same rule by which characterRect chooses its
  // pixels, so the two agree.
  const Pos pos = editor()->CharAtPoint(QPointF(local) + QPointF(0.5, 0.5));
  return pos < 0 ? -1 : OffsetOf(pos);
}

void TextEditorAccessible::scrollToSubstring(int startIndex, int) { editor()->ScrollToPos(PosOf(startIndex)); }

QString TextEditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // One font for the whole text; a link drawn as one is underlined in its colour (a dead one by a
  // wave in its own), so a reader can tell links from text.
  *startOffset = 0;
  *endOffset = characterCount();
  TextEditor* ed = editor();
  // Without styles, or outside the text, the answer is one run over the whole text with no
  // attributes.
  if (!ed->Styled() || offset < 0 || offset >= characterCount()) return {};
  const Pos pos = PosOf(offset);
  TextStyles styles;
  Pos from = 0, to = 0;
  ed->StylesAround(pos, &styles, &from, &to);
  Pos start = from, end = to;
  // The links must be in text order: the loop stops at the first one after the position. With
  // links [2, 5) and [14, 20) and position 10, the plain run narrows to [5, 14).
  for (const LinkRun& l : styles.links) {
    if (l.end <= pos) {
      start = std::max(start, l.end);
    } else if (l.start > pos) {
      end = std::min(end, l.start);
      break;
    } else {
      *startOffset = OffsetOf(l.start);
      *endOffset = OffsetOf(l.end);
      const QColor c = TextPainter::LinkColour(l.kind, ed->palette());
      const char* line = l.kind == LinkKind::Dead ? "wave" : l.kind == LinkKind::Web ? "dotted" : "solid";
      return QStringLiteral("text-underline-style:%1;text-underline-type:single;color:rgb(%2,%3,%4);")
          .arg(QLatin1String(line))
          .arg(c.red())
          .arg(c.green())
          .arg(c.blue());
    }
  }
  // Plain text between links, as far as the styles around it reach.
  *startOffset = std::min(OffsetOf(start), offset);
  *endOffset = std::max(OffsetOf(end), offset + 1);
  // The range reported holds at least the offset asked for, so a reader stepping from run to run
  // moves forward.
  return {};
}

// A reversed range deletes nothing, since the editor raises the end to the start.
void TextEditorAccessible::deleteText(int startOffset, int endOffset) {
  editor()->ReplaceRange(PosOf(startOffset), PosOf(endOffset), {}, EditKind::Command);
}

// Text the document's encoding cannot hold is refused with a status message and the document stays
// as it was; otherwise the caret ends after the inserted text.
void TextEditorAccessible::insertText(int offset, const QString& text) {
  const Pos pos = PosOf(offset);
  editor()->ReplaceRange(pos, pos, text, EditKind::Command);
}

// Both offsets are resolved before the edit, while they still count in the old text, and one
// replacement does the removal and the insertion together.
void TextEditorAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  editor()->ReplaceRange(PosOf(startOffset), PosOf(endOffset), text, EditKind::Command);
}

}  // namespace nudax
