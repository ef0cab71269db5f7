// What the control draws: the cell grid, wrapping, TABs, wide and combining characters, emoji
// sequences, visible control characters, characters no font has, the selection, the underline
// view and the caret.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "EditorFixture.h"
#include "text/RandomText.h"

namespace nudax {
namespace {

class Display : public test_support::EditorFixture {
 protected:
  QImage shot;
  void Shoot() {
    ed->viewport()->repaint();
    shot = ed->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The pixels of cells [cell, cell + cells) of a shown row, a pixel in from each side.
  QRect Cells(Pos row, int cell, int cells = 1) const {
    const QSizeF c = ed->CellSize();
    const int left = static_cast<int>(cell * c.width()) + 1;
    const int right = static_cast<int>((cell + cells) * c.width()) - 1;
    const int top = static_cast<int>((row - ed->TopRow()) * c.height());
    return QRect(left, top, right - left, static_cast<int>(c.height()));
  }
  // How many pixels of a rectangle differ from the background, and the darkest grey among them.
  int Ink(QRect r, int* darkest = nullptr) const {
    const QRgb base = ed->palette().color(QPalette::Base).rgb();
    int n = 0, dark = 255;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QRgb p = shot.pixel(x, y);
        if (p == base) continue;
        ++n;
        dark = std::min(dark, qGray(p));
      }
    if (darkest) *darkest = dark;
    return n;
  }
  // What the window shows of the control now, as the screen has it.
  QImage Screen() const {
    const auto* image = dynamic_cast<QImage*>(top->backingStore()->paintDevice());
    EXPECT_NE(image, nullptr);
    if (!image) return QImage();
    const QRect r(ed->viewport()->mapTo(top.get(), QPoint(0, 0)) * image->devicePixelRatio(),
                  ed->viewport()->size() * image->devicePixelRatio());
    return image->copy(r).convertToFormat(QImage::Format_RGB32);
  }
  // Whether what the control's updates left on the screen is what a repaint of the whole control
  // draws; each shown row that differs fails on its own.
  bool ExpectAsRepainted() {
    const QImage partly = Screen();
    ed->viewport()->repaint();
    const QImage whole = Screen();
    if (whole.isNull() || partly.size() != whole.size()) {
      ADD_FAILURE() << "no picture of the control";
      return false;
    }
    const int h = static_cast<int>(ed->CellSize().height());
    bool same = true;
    for (int y = 0; y < whole.height(); y += h) {
      const int rows = std::min(h, whole.height() - y);
      const QRect strip(0, y, whole.width(), rows);
      if (partly.copy(strip) == whole.copy(strip)) continue;
      same = false;
      const TextView& v = ed->view();
      const Pos r = ed->TopRow() + y / h;
      const std::string shown = r < v.RowCount() ? v.doc().Substr(v.RowAt(r).start, v.RowAt(r).end - v.RowAt(r).start)
                                                 : std::string("(none)");
      ADD_FAILURE() << "row " << r << " \"" << shown << "\" differs from its repaint";
    }
    return same;
  }
  int Has(QRect r, QColor color) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += shot.pixel(x, y) == color.rgb();
    return n;
  }
};

TEST_F(Display, CharactersTakeTheirCellsOnTheGrid) {
  ed->clearFocus();  // no caret in the pictures
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> inked, blank;  // cells of row 0
  } cases[] = {
      {"a TAB runs to the next multiple of eight", "a\tb", {0, 8}, {1, 2, 3, 4, 5, 6, 7}},
      {"a wide character takes two cells", "\xe4\xbd\xa0x", {0, 2}, {3}},
      {"a combining mark takes no cell of its own", "e\xcc\x81x", {0, 1}, {2}},
      // An emoji sequence is one picture in two cells, never its parts side by side.
      {"a thumbs-up with its skin tone", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbdx", {0, 1, 2}, {3, 4}},
      {"a family joined by ZWJ",
       "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7x",
       {0, 1, 2},
       {3, 4}},
      {"a flag", "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaax", {0, 1, 2}, {3}},
      {"a heart with VS16", "\xe2\x9d\xa4\xef\xb8\x8fx", {0, 1, 2}, {3}},
      {"a zero-width space is a visible symbol",
       "a\xe2\x80\x8b"
       "b",
       {0, 1, 2},
       {3}},
      {"NUL and control characters are visible", std::string("\x00\x01\x7f", 3) + "x", {0, 1, 2, 3}, {4}},
      {"a character no font has is a box", "\xf4\x8f\xbf\xbdx", {0, 1}, {2}},
      {"Latin-1 bytes are characters", "\xe9\xff", {0, 1}, {2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Load(k.text);
    Shoot();
    for (int cell : k.inked) EXPECT_GT(Ink(Cells(0, cell)), 0) << cell;
    for (int cell : k.blank) EXPECT_EQ(Ink(Cells(0, cell)), 0) << cell;
  }
}

TEST_F(Display, CombiningMarksAreDrawnOverTheirCharacter) {
  ed->clearFocus();
  // With a composed form (é) and without one (q with an acute accent): either way the mark adds
  // ink to its character's cell and none to the next one.
  for (const char* marked : {"e\xcc\x81x", "q\xcc\x81x"}) {
    const std::string plain = std::string(1, marked[0]) + "x";
    Load(plain);
    Shoot();
    const int bare = Ink(Cells(0, 0)), next = Ink(Cells(0, 1));
    Load(marked);
    Shoot();
    EXPECT_GT(Ink(Cells(0, 0)), bare + 3) << marked;
    EXPECT_EQ(Ink(Cells(0, 1)), next) << marked;
  }
}

TEST_F(Display, ControlCharactersAreMuted) {
  ed->clearFocus();
  Load(std::string("\x00\x02xM", 4));
  Shoot();
  int nul = 0, stx = 0, letter = 0;
  ASSERT_GT(Ink(Cells(0, 0), &nul), 0);
  ASSERT_GT(Ink(Cells(0, 1), &stx), 0);
  ASSERT_GT(Ink(Cells(0, 3), &letter), 0);
  EXPECT_GT(nul, letter + 40);
  EXPECT_GT(stx, letter + 40);
}

TEST_F(Display, EveryTextWrapsAtTheWidthAndOnlyTheVerticalBarShows) {
  ed->clearFocus();
  WrapAt(10);
  Load("aaaa bbbb cccc dddddddddddddddddddddd");
  Shoot();
  EXPECT_GT(Ink(Cells(1, 0)), 0);      // "cccc " on the second row
  EXPECT_EQ(Ink(Cells(0, 10, 5)), 0);  // nothing past the width
  EXPECT_GT(Ink(Cells(2, 9)), 0);      // the long word fills its rows to the width
  EXPECT_GT(Ink(Cells(3, 0)), 0);
  EXPECT_EQ(ed->view().RowCount(), 5);
  EXPECT_FALSE(ed->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(ed->verticalScrollBar()->isVisible());
  // A narrower control rewraps; the text stays.
  WrapAt(5);
  EXPECT_EQ(ed->view().Width(), 5);
  EXPECT_EQ(Text(), "aaaa bbbb cccc dddddddddddddddddddddd");
}

TEST_F(Display, TheSelectionIsHighlighted) {
  ed->clearFocus();
  Load("abcdef\r\nxy");
  Select(1, 3);
  Shoot();
  const QColor highlight = ed->palette().color(QPalette::Highlight);
  EXPECT_GT(Has(Cells(0, 1, 2), highlight), 0);
  EXPECT_EQ(Has(Cells(0, 0), highlight), 0);
  EXPECT_EQ(Has(Cells(0, 3, 3), highlight), 0);
  // A selected line end shows as one more cell.
  Select(4, 9);
  Shoot();
  EXPECT_GT(Has(Cells(0, 6), highlight), 0);
  EXPECT_EQ(Has(Cells(0, 7), highlight), 0);
  EXPECT_GT(Has(Cells(1, 0), highlight), 0);
  EXPECT_EQ(Has(Cells(1, 1), highlight), 0);
}

TEST_F(Display, TheUnderlineViewUnderlinesTheText) {
  ed->clearFocus();
  Load("aaaa");
  Shoot();
  const int plain = Ink(Cells(0, 1));
  ed->SetUnderline(true);
  Shoot();
  EXPECT_GT(Ink(Cells(0, 1)), plain + 3);
  EXPECT_EQ(Text(), "aaaa");
  ed->SetUnderline(false);
  Shoot();
  EXPECT_EQ(Ink(Cells(0, 1)), plain);
}

TEST_F(Display, TheCaretShowsAndBlinksInTheFocusedControl) {
  Load("");
  ed->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ed->hasFocus(); }));
  Type("x");
  ed->SetSelStart(0);
  ASSERT_TRUE(ed->CaretShown());
  Shoot();
  EXPECT_GT(Ink(QRect(0, 0, 2, static_cast<int>(ed->CellSize().height()))), 0);
  EXPECT_TRUE(ed->CaretBlinking());
  const int flash = QApplication::cursorFlashTime();
  if (flash > 0) EXPECT_TRUE(QTest::qWaitFor([&] { return !ed->CaretShown(); }, flash * 2));
  ed->clearFocus();
  EXPECT_FALSE(ed->CaretBlinking());  // an editor without the focus uses no processor time
}

// Keys that come faster than the caret blinks keep it on: it goes off a whole half period after
// the last of them, and then blinks again.
TEST_F(Display, TheCaretStaysOnWhileKeysComeAndBlinksAfterTheLast) {
  const int flash = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(1600);
  Load("abcdefgh");
  ed->SetSelStart(4);
  QTest::keyClick(ed, Qt::Key_Right);
  // For longer than a half period: a caret left to the timer of the first key goes off meanwhile.
  bool alwaysOn = true;
  for (int i = 0; i < 20; ++i) {
    QTest::qWait(50);
    alwaysOn = alwaysOn && ed->CaretShown();
    QTest::keyClick(ed, i % 2 ? Qt::Key_Right : Qt::Key_Left);
    alwaysOn = alwaysOn && ed->CaretShown();
  }
  EXPECT_TRUE(alwaysOn);
  EXPECT_TRUE(ed->CaretBlinking());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ed->CaretShown(); }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ed->CaretShown(); }, 3000));
  // Blinking turned off while the caret blinks: it stands, on.
  QApplication::setCursorFlashTime(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ed->CaretBlinking(); }, 3000));
  EXPECT_TRUE(ed->CaretShown());
  QApplication::setCursorFlashTime(flash);
}

// The scroll bar is marked as painting all of itself, so nothing is drawn under it: every pixel
// of it must be its own, at the top, the middle and the end, in a light and a dark palette; and its
// handle shows, further down the further the text is scrolled.
TEST_F(Display, TheScrollBarPaintsEveryPixelOfItselfAndShowsItsHandle) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\r\n";
  Load(text);
  QScrollBar* bar = ed->verticalScrollBar();
  ASSERT_TRUE(bar->testAttribute(Qt::WA_OpaquePaintEvent));
  QPalette dark = ed->palette();
  for (auto [role, color] : {std::pair{QPalette::Window, QColor(40, 40, 40)},
                             {QPalette::Button, QColor(60, 60, 60)},
                             {QPalette::Light, QColor(90, 90, 90)},
                             {QPalette::Dark, QColor(20, 20, 20)},
                             {QPalette::WindowText, QColor(230, 230, 230)}})
    dark.setColor(role, color);
  const QPalette light = bar->palette();
  for (const QPalette& palette : {light, dark}) {
    bar->setPalette(palette);
    int handleWas = -1;
    for (const int value : {bar->minimum(), (bar->minimum() + bar->maximum()) / 2, bar->maximum()}) {
      bar->setValue(value);
      QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
      int unpainted = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) unpainted += qAlpha(image.pixel(x, y)) != 255;
      EXPECT_EQ(unpainted, 0) << "value " << value;
      // Between the arrow buttons, down the middle: the handle's rows have the buttons' colour,
      // the groove's another.
      const QRgb handle = palette.color(QPalette::Button).rgb();
      int first = -1, groove = 0;
      for (int y = bar->width(); y < image.height() - bar->width(); ++y) {
        const bool in = image.pixel(image.width() / 2, y) == handle;
        if (in && first < 0) first = y;
        groove += !in;
      }
      EXPECT_GT(first, handleWas) << "value " << value;
      EXPECT_GT(groove, 0) << "value " << value;
      handleWas = first;
    }
  }
  bar->setPalette(light);
}

// The scroll bar repaints only where its handle was and is: what that leaves on the screen is what
// a repaint of the whole bar draws, and a move that keeps the handle on its pixels paints nothing.
TEST_F(Display, TheScrollBarRepaintsWhereItsHandleMovedAndLooksAsRepainted) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\r\n";
  Load(text);
  QScrollBar* bar = ed->verticalScrollBar();
  const auto screen = [&] {
    const auto* image = dynamic_cast<QImage*>(top->backingStore()->paintDevice());
    const QRect r(bar->mapTo(top.get(), QPoint(0, 0)) * image->devicePixelRatio(),
                  bar->size() * image->devicePixelRatio());
    return image->copy(r).convertToFormat(QImage::Format_RGB32);
  };
  struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      paints += e->type() == QEvent::Paint;
      return false;
    }
  } counter;
  bar->installEventFilter(&counter);
  QApplication::processEvents();
  for (const Qt::Key key : {Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_End}) {
    SCOPED_TRACE(key);
    QTest::keyClick(ed, key, Qt::ControlModifier);
    QTest::keyClick(ed, key);
    QApplication::processEvents();
    const QImage partly = screen();
    bar->repaint();
    EXPECT_TRUE(partly == screen());
  }
  // Down a row at a time: the handle of a long text stays on its pixels for many rows.
  counter.paints = 0;
  for (int i = 0; i < 3; ++i) {
    bar->setValue(bar->value() - 1);
    QApplication::processEvents();
  }
  EXPECT_EQ(counter.paints, 0);
  // A row or a page at a time from the top, against a whole repaint after each.
  bar->setValue(0);
  for (int i = 0; i < 40; ++i) {
    bar->setValue(bar->value() + (i % 3 ? 1 : 700));
    QApplication::processEvents();
    const QImage partly = screen();
    bar->repaint();
    ASSERT_TRUE(partly == screen()) << i;
  }
}

// A key moves the caret in either phase of its blink and may scroll: what it leaves on the screen
// is what a repaint of the whole control draws.
TEST_F(Display, WhatAMoveLeavesOnTheScreenIsWhatAFullRepaintDraws) {
  const int flash = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(300);
  std::string text;
  for (int i = 0; i < 120; ++i) text += "row " + std::to_string(i) + " of words\r\n";
  Load(text);
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"right", Qt::Key_Right, Qt::NoModifier},
      {"down", Qt::Key_Down, Qt::NoModifier},
      {"a page down scrolls", Qt::Key_PageDown, Qt::NoModifier},
      {"the end of the text", Qt::Key_End, Qt::ControlModifier},
      {"a page up", Qt::Key_PageUp, Qt::NoModifier},
      {"a selection", Qt::Key_Left, Qt::ShiftModifier},
      {"the selection ends", Qt::Key_Left, Qt::NoModifier},
      {"the start of the text", Qt::Key_Home, Qt::ControlModifier},
  };
  for (const bool caretOff : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (caretOff ? ", the caret off" : ", the caret on"));
      if (caretOff) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ed->CaretShown(); }, 2000));
      }
      QTest::keyClick(ed, c.key, c.modifiers);
      EXPECT_TRUE(ed->CaretShown());
      QApplication::processEvents();
      ExpectAsRepainted();
    }
  }
  // The focus leaves and comes back: the caret goes and comes with it.
  for (const bool focus : {false, true}) {
    SCOPED_TRACE(focus ? "the focus back" : "the focus gone");
    if (focus)
      ed->setFocus();
    else
      ed->clearFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ed->hasFocus() == focus; }, 1000));
    QApplication::processEvents();
    ExpectAsRepainted();
  }
  QApplication::setCursorFlashTime(flash);
}

// A key repaints only part of the control: what it leaves on the screen must be what a repaint of
// the whole control draws.
TEST_F(Display, WhatAnEditLeavesOnTheScreenIsWhatAFullRepaintDraws) {
  const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu ";
  struct Case {
    const char* name;
    std::string text;
    Pos caret;
    QString typed;  // "\b" a Backspace, "\r" an Enter
  } cases[] = {
      {"typing at the end wraps onto a new row", "short line\r\nend", 15, "s and more words to wrap"},
      {"typing in the middle of a wrapped line moves its breaks", words + words + words, 20, "inserted "},
      {"a space splits a word so that a piece fits the row before", words + words, 41, " "},
      {"a Backspace joins rows", words + words + words, 61, "\b\b\b\b\b\b"},
      {"an Enter in the middle adds a line", words + "\r\n" + words, 10, "\r"},
      {"an Enter at the end adds a row", words + "\r\nlast", 4 + static_cast<Pos>(words.size()) + 2, "\r"},
      {"a combining mark changes the character before it", words, 5, QString::fromUtf8("\xcc\x81")},
      {"a TAB moves the rest of its row", words, 6, "\t"},
      {"words typed before a long word pull its pieces back", std::string(300, 'w'), 0, "hello world foo bar "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.text);
    WrapAt(30);
    ed->SetSelStart(c.caret);
    QApplication::processEvents();
    for (QChar ch : c.typed) {
      if (ch == '\b')
        QTest::keyClick(ed, Qt::Key_Backspace);
      else if (ch == '\r')
        QTest::keyClick(ed, Qt::Key_Return);
      else
        Type(QString(ch));
      QApplication::processEvents();
    }
    QApplication::processEvents();
    ExpectAsRepainted();
  }
}

// Undo and redo of whole texts past 8 MiB (Replace All, a conversion) and of the typing around them:
// what each leaves on the screen is what a full repaint draws, the view at the restored caret.
TEST_F(Display, WhatAnUndoOfALargeWholeTextLeavesOnTheScreenIsWhatAFullRepaintDraws) {
  std::string large;
  while (large.size() < (std::size_t{9} << 20)) large += "alpha beta\r\ngamma delta epsilon zeta eta theta iota kappa ";
  Load("short line\r\nend");
  WrapAt(20);
  ed->SetSelStart(5);
  Type("typed ");
  ed->TakeText(std::string(large));
  ed->SetSelStart(40);
  Type("more ");
  QApplication::processEvents();
  ASSERT_TRUE(ExpectAsRepainted());
  const char* steps[] = {"undo", "undo", "undo", "redo", "redo", "redo"};
  for (const char* step : steps) {
    if (step[0] == 'u')
      ed->Undo();
    else
      ed->Redo();
    QApplication::processEvents();
    SCOPED_TRACE(step);
    ASSERT_TRUE(ExpectAsRepainted());
  }
  EXPECT_EQ(ed->Length(), static_cast<Pos>(large.size()) + 5);
  ed->Undo();
  ed->Undo();
  EXPECT_EQ(Text(), "shorttyped  line\r\nend");
}

// The same for random texts of long words, wide characters, TABs and line ends, edited at random
// places by typing, deleting, Enter and pastes, at random widths: every row after every edit.
TEST_F(Display, WhatRandomEditsLeaveOnTheScreenIsWhatAFullRepaintDraws) {
  const std::vector<std::string> pieces = {"a",
                                           "word",
                                           " ",
                                           "  ",
                                           "\t",
                                           "\r\n",
                                           "\n",
                                           "\xe4\xb8\x80" /* wide */,
                                           "\xcc\x81" /* mark */,
                                           "\xc3\xa9",
                                           std::string(1, '\0'),
                                           "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d" /* Hebrew */,
                                           "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7" /* Arabic */,
                                           "\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7" /* a conjunct */,
                                           "(12)"};
  const QStringList typed = {"a",
                             "x",
                             " ",
                             "\t",
                             QString::fromUtf8("\xe4\xb8\x80"),
                             "xyz ",
                             "longer word",
                             QString::fromUtf8("\xd7\x90"),
                             QString::fromUtf8("\xd8\xa8")};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    test_support::RandomText rnd(seed);
    std::string text;
    for (int i = rnd.Int(1, 40); i > 0; --i) {
      if (rnd.Int(0, 4) == 0)
        text += std::string(static_cast<std::size_t>(rnd.Int(10, 300)), "wxy"[rnd.Int(0, 2)]);
      else
        text += pieces[static_cast<std::size_t>(rnd.Int(0, static_cast<int>(pieces.size()) - 1))];
    }
    if (rnd.Int(0, 9) == 0) text += "\xff";  // shown as Latin-1
    Load(text);
    WrapAt(rnd.Int(8, 50));
    QApplication::processEvents();
    for (int step = 0; step < 25; ++step) {
      // The caret to a random character boundary.
      const Document& d = ed->document();
      Pos pos = 0;
      for (int n = rnd.Int(0, static_cast<int>(std::min<Pos>(d.Length(), 400))); n > 0 && pos < d.Length(); --n)
        pos = d.NextCharPos(pos);
      ed->SetSelStart(pos);
      QApplication::processEvents();
      std::string did;
      switch (rnd.Int(0, 5)) {
        case 0:
          QTest::keyClick(ed, Qt::Key_Backspace);
          did = "Backspace";
          break;
        case 1:
          QTest::keyClick(ed, Qt::Key_Delete);
          did = "Delete";
          break;
        case 2:
          QTest::keyClick(ed, Qt::Key_Return);
          did = "Enter";
          break;
        case 3: {
          const QString t = typed[rnd.Int(0, static_cast<int>(typed.size()) - 1)];
          ed->ReplaceRange(pos, pos, t, EditKind::Command);
          did = "paste \"" + t.toStdString() + "\"";
          break;
        }
        default: {
          const QString t = typed[rnd.Int(0, 4) == 4 ? rnd.Int(4, 8) : rnd.Int(0, 3)];
          Type(t);
          did = "type \"" + t.toStdString() + "\"";
          break;
        }
      }
      QApplication::processEvents();
      SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + did + " at " +
                   std::to_string(pos) + ", width " + std::to_string(ed->view().Width()));
      if (!ExpectAsRepainted()) break;
    }
  }
}

}  // namespace
}  // namespace nudax
