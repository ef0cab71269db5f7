// Right-to-left and shaped text in the real control: the glyphs Qt's own layout gives, the caret
// at the visual place of a logical position, clicks and drags on the drawn characters, selections
// across a change of direction, words of any script, and the accessible extents of what is drawn.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QGlyphRun>
#include <QTest>
#include <QTextLayout>

#include "EditorFixture.h"
#include "text/qt/ShapedRows.h"

namespace nudax {
namespace {

class Bidi : public test_support::EditorFixture {
 protected:
  QAccessibleTextInterface* text = nullptr;
  void SetUp() override {
    EditorFixture::SetUp();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(ed);
    ASSERT_TRUE(iface);
    text = iface->textInterface();
    ASSERT_TRUE(text);
  }
  // The drawn rectangle of the character at byte pos, in the viewport.
  QRectF RectOf(Pos pos) const { return ed->CharRect(pos); }
  QPoint Inside(Pos pos, double fraction) const {
    const QRectF r = RectOf(pos);
    return QPoint(static_cast<int>(r.left() + fraction * r.width()), static_cast<int>(r.center().y()));
  }
};

// What Qt's own layout of a string draws: its glyphs from left to right.
QList<quint32> QtGlyphs(const QString& s, const QFont& font) {
  QTextLayout layout(s, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QList<quint32> out;
  for (const QGlyphRun& run : layout.glyphRuns()) out += run.glyphIndexes();
  return out;
}

// Arabic letters in their joining forms and a ligature, a Devanagari conjunct, a Thai mark, Hebrew
// with a point: the control's shaped row draws the glyphs Qt's own layout draws for the string.
TEST_F(Bidi, ShapedRunsDrawTheGlyphsOfQtsOwnLayout) {
  const char* cases[] = {
      "\u0628\u064a\u062a",                    // beh yeh teh: initial, medial, final forms
      "\u0644\u0627",                          // lam alef: one glyph
      "\u0633\u0644\u0627\u0645",              // a word with the ligature inside
      "\u0915\u094d\u0937",                    // the conjunct kssa
      "\u0939\u093f\u0928\u094d\u0926\u0940",  // a vowel sign before its consonant, a half form
      "\u0e01\u0e34\u0e19",                    // a Thai vowel mark over its letter
      "\u05e9\u05c1\u05dc\u05d5\u05dd",        // Hebrew with a point
  };
  for (const char* c : cases) {
    Load(c);
    const Row row = ed->view().RowAt(0);
    ShapedRows shapes;
    shapes.SetFont(ed->TextFont(), ed->CellSize().width());
    const ShapedRow* s = shapes.Of(ed->view(), row);
    ASSERT_TRUE(s) << c;
    QList<quint32> drawn;
    for (const ShapedRow::Piece& piece : s->pieces) {
      ASSERT_TRUE(piece.layout) << c;
      // As the painter draws a run of one colour: from its first character to its end.
      const int from = piece.start.front();
      for (const QGlyphRun& run : piece.layout->glyphRuns(from, int(piece.layout->text().size()) - from))
        drawn += run.glyphIndexes();
    }
    const QList<quint32> qt = QtGlyphs(QString::fromUtf8(c), ed->TextFont());
    EXPECT_EQ(drawn, qt) << c;
    EXPECT_FALSE(drawn.contains(0)) << c << ": a font for it is installed (fonts-noto-core)";
    for (bool boxed : s->boxed) EXPECT_FALSE(boxed) << c;
  }
}

// In "ab אבג cd" the Hebrew letters are drawn right to left between the English words: each
// character's accessible rectangle is where it is drawn, and a point in it names it.
TEST_F(Bidi, AccessibleExtentsAreTheDrawnCharacters) {
  Load("ab \u05d0\u05d1\u05d2 cd");
  const Pos alef = 3, bet = 5, gimel = 7;
  EXPECT_GT(RectOf(alef).left(), RectOf(bet).left());
  EXPECT_GT(RectOf(bet).left(), RectOf(gimel).left());
  EXPECT_LT(RectOf(1).right(), RectOf(gimel).left() + 0.5);  // English before, then the Hebrew
  EXPECT_GT(RectOf(10).left(), RectOf(alef).right() - 0.5);  // English after it
  const int count = text->characterCount();
  for (int i = 0; i < count; ++i) {
    const QRect r = text->characterRect(i);
    ASSERT_GT(r.width(), 0) << i;
    EXPECT_EQ(text->offsetAtPoint(r.center()), i) << i;
  }
}

// A right-to-left line is aligned to the right edge, its first character at the right.
TEST_F(Bidi, ARightToLeftLineStartsAtTheRightEdge) {
  WrapAt(30);
  Load("\u05e9\u05dc\u05d5\u05dd abc");
  const qreal right = 30 * ed->CellSize().width();
  EXPECT_NEAR(RectOf(0).right(), right, 1.0);
  EXPECT_LT(RectOf(9).left(), RectOf(0).left());  // "abc" to the left of the Hebrew
}

// The arrows move in stored order; the caret is drawn at the visual place of its position: at the
// right edge of a right-to-left character that follows it. Home and End go to the row's logical
// start and end.
TEST_F(Bidi, ArrowsMoveInStoredOrderAndTheCaretShowsWhereItsPlaceIsDrawn) {
  Load("ab \u05d0\u05d1\u05d2 cd");
  ed->SetSelStart(0);
  std::vector<Pos> seen;
  for (int i = 0; i < 9; ++i) {
    seen.push_back(ed->SelStart());
    QTest::keyClick(ed, Qt::Key_Right);
  }
  EXPECT_EQ(seen, (std::vector<Pos>{0, 1, 2, 3, 5, 7, 9, 10, 11}));
  QTest::keyClick(ed, Qt::Key_Home);
  EXPECT_EQ(ed->SelStart(), 0);
  QTest::keyClick(ed, Qt::Key_End);
  EXPECT_EQ(ed->SelStart(), Pos(ed->Text().size()));
  // The caret before alef is at alef's right edge; before gimel, at gimel's right edge.
  ed->SetSelStart(3);
  EXPECT_NEAR(ed->inputMethodQuery(Qt::ImCursorRectangle).toRectF().left() - ed->viewport()->pos().x(),
              RectOf(3).right(), 0.5);
  ed->SetSelStart(7);
  EXPECT_NEAR(ed->inputMethodQuery(Qt::ImCursorRectangle).toRectF().left() - ed->viewport()->pos().x(),
              RectOf(7).right(), 0.5);
}

// A click puts the caret at the nearer edge of the character under the pointer, in its direction:
// the right half of alef is before it, its left half after it. A drag selects what it crosses.
TEST_F(Bidi, ClicksAndDragsTakeTheDrawnCharacters) {
  Load("ab \u05d0\u05d1\u05d2 cd");
  struct Case {
    Pos pos;
    double fraction;
    Pos caret;
  } cases[] = {
      {3, 0.8, 3}, {3, 0.2, 5}, {5, 0.8, 5}, {7, 0.2, 9}, {0, 0.2, 0}, {1, 0.8, 2}, {10, 0.8, 11},
  };
  for (const Case& c : cases) {
    Click(Inside(c.pos, c.fraction));
    EXPECT_EQ(ed->SelStart(), c.caret) << c.pos << " at " << c.fraction;
    QTest::qWait(QApplication::doubleClickInterval() / 4);
  }
  // From the right half of alef leftward over bet: alef and bet selected, nothing else.
  Press(Inside(3, 0.9));
  DragTo(Inside(5, 0.1));
  Release(Inside(5, 0.1));
  EXPECT_EQ(ed->SelStart(), 3);
  EXPECT_EQ(ed->SelLength(), 4);
}

// A selection across the change of direction highlights exactly the selected characters.
TEST_F(Bidi, ASelectionAcrossDirectionsHighlightsTheSelectedCharacters) {
  Load("ab \u05d0\u05d1\u05d2 cd");
  Select(1, 5);  // "b", the space and alef
  ed->viewport()->repaint();
  const QImage shot = ed->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb highlight = ed->palette().color(QPalette::Highlight).rgb();
  for (Pos pos : {0, 1, 2, 3, 5, 7, 8, 10}) {
    const QRectF r = RectOf(pos);
    const QRgb p = shot.pixel(static_cast<int>(r.center().x()), static_cast<int>(r.top()) + 1);
    EXPECT_EQ(p == highlight, pos >= 1 && pos < 5) << pos;
  }
}

// A double click selects a word of any script.
TEST_F(Bidi, ADoubleClickSelectsAWordOfAnyScript) {
  Load("one \u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 \u0928\u092e\u0938\u094d\u0924\u0947 two");
  struct Case {
    Pos inside;
    Pos start, length;
  } cases[] = {{4, 4, 8}, {15, 13, 10}, {26, 24, 18}};
  for (const Case& c : cases) {
    DoubleClick(Inside(c.inside, 0.5));
    EXPECT_EQ(ed->SelStart(), c.start) << c.inside;
    EXPECT_EQ(ed->SelLength(), c.length) << c.inside;
    QTest::qWait(QApplication::doubleClickInterval() + 50);
  }
}

}  // namespace
}  // namespace nudax
