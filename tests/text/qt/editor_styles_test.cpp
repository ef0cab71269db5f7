// The control's styles from a styler it is given: a dead link drawn in its own colour, the
// pointer and the tooltip over a link, the accessible attributes, and new answers shown.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QHelpEvent>
#include <QToolTip>
#include <new>
#include <string>
#include <vector>

#include "text/qt/EditorFixture.h"

namespace nudax {
namespace {

// Marks the word "dead" as a dead link and "file" as a file link wherever they stand in the bytes
// it is given, counting how often it is asked.
struct WordStyler : TextStyler {
  int asked = 0;
  LinkKind fileKind = LinkKind::File;
  int outOfMemory = 0;  // so many of the next questions run out of memory
  Pos LookBack() const override { return 16; }
  Pos LookAhead() const override { return 16; }
  void Style(std::string_view bytes, Pos offset, Pos, Pos, TextStyles* out) override {
    ++asked;
    if (outOfMemory > 0 && outOfMemory--) throw std::bad_alloc();
    for (auto [word, kind] : {std::pair{std::string_view("dead"), LinkKind::Dead}, {"file", fileKind}})
      for (std::size_t at = bytes.find(word); at != std::string_view::npos; at = bytes.find(word, at + 1)) {
        const Pos start = offset + static_cast<Pos>(at);
        out->links.push_back({start, start + 4, kind, "/d/" + std::string(word)});
      }
    std::sort(out->links.begin(), out->links.end(),
              [](const LinkRun& a, const LinkRun& b) { return a.start < b.start; });
  }
};

class EditorStyles : public test_support::EditorFixture {
 protected:
  WordStyler styler;
  void Show(const std::string& text) {
    ed->SetStyler(&styler);
    ed->SetStyled(true);
    ed->SetText(text);
    QTest::qWait(10);
  }
  QPoint Middle(Pos pos) { return ed->CharRect(pos).center().toPoint(); }
  bool Painted(const QImage& img, Pos pos, const QColor& colour) {
    const QRect r = ed->CharRect(pos).toAlignedRect().intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (img.pixelColor(x, y) == colour) return true;
    return false;
  }
};

TEST_F(EditorStyles, ADeadLinkHasItsOwnColourAndIsNamedMissing) {
  Show("a file and a dead one");
  const QImage shot = ed->viewport()->grab().toImage();
  const QColor dead = TextPainter::LinkColour(LinkKind::Dead, ed->palette());
  EXPECT_NE(dead, ed->palette().color(QPalette::Link));
  EXPECT_TRUE(Painted(shot, 13, dead));
  EXPECT_FALSE(Painted(shot, 2, dead));
  // The pointing hand over a link, the I-beam elsewhere.
  MouseEvent(QEvent::MouseMove, Middle(14), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(ed->viewport()->cursor().shape(), Qt::PointingHandCursor);
  MouseEvent(QEvent::MouseMove, Middle(8), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(ed->viewport()->cursor().shape(), Qt::IBeamCursor);
  // After a rest, the tooltip names where the link leads and that it is missing.
  QHelpEvent tip(QEvent::ToolTip, Middle(14), ed->viewport()->mapToGlobal(Middle(14)));
  QApplication::sendEvent(ed->viewport(), &tip);
  EXPECT_EQ(QToolTip::text(), "/d/dead (missing)");
  QHelpEvent fileTip(QEvent::ToolTip, Middle(3), ed->viewport()->mapToGlobal(Middle(3)));
  QApplication::sendEvent(ed->viewport(), &fileTip);
  EXPECT_EQ(QToolTip::text(), "/d/file");
  // Nothing of it in the status line.
  EXPECT_TRUE(statuses.empty());
  // A screen reader hears the dead link underlined by a wave in its colour.
  QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(ed)->textInterface();
  int start = -1, end = -1;
  const QString a = t->attributes(14, &start, &end);
  EXPECT_EQ(a, QString("text-underline-style:wave;text-underline-type:single;color:rgb(%1,%2,%3);")
                   .arg(dead.red())
                   .arg(dead.green())
                   .arg(dead.blue()));
  EXPECT_EQ(start, 13);
  EXPECT_EQ(end, 17);
  // Unstyled, nothing is underlined for it.
  ed->SetStyled(false);
  EXPECT_EQ(t->attributes(14, &start, &end), "");
}

TEST_F(EditorStyles, StylesAreFoundOncePerViewAndAnewOnRefreshOrAnEdit) {
  Show("a file here");
  ed->viewport()->repaint();
  const int once = styler.asked;
  ed->viewport()->repaint();
  EXPECT_EQ(styler.asked, once);  // a repaint of the same view asks nothing
  // New answers about the links (a file found visited) show after Refresh.
  styler.fileKind = LinkKind::Visited;
  ed->Refresh();
  EXPECT_GT(styler.asked, once);
  const QImage shot = ed->viewport()->grab().toImage();
  EXPECT_TRUE(Painted(shot, 3, ed->palette().color(QPalette::LinkVisited)));
  const int before = styler.asked;
  ed->SetSelStart(0);
  Type("x");
  ed->viewport()->repaint();
  EXPECT_GT(styler.asked, before);
}

// The edit is made before the rows it changed are styled again: a styler that runs out of memory
// then costs a repaint of the whole view, not the edit's report. The text, the caret, the
// window's change and leaving the save point are as after any key, and nothing is said to fail.
TEST_F(EditorStyles, AStylerOutOfMemoryAfterAnEditLeavesTheEditWhole) {
  Show("a file here");
  ed->SetSavePoint();
  ed->viewport()->repaint();
  ed->SetSelStart(0);
  const int changesBefore = changes;
  events.clear();
  styler.outOfMemory = 1;
  Type("x");
  EXPECT_EQ(styler.outOfMemory, 0);  // it was asked, and failed
  EXPECT_EQ(Text(), "xa file here");
  EXPECT_EQ(ed->SelStart(), 1);
  EXPECT_EQ(changes, changesBefore + 1);
  EXPECT_EQ(events, std::vector<std::string>{"Save:0"});
  EXPECT_TRUE(statuses.empty());
  // Styled again at the next paint, the link where it now stands.
  ed->viewport()->repaint();
  LinkRun link;
  ASSERT_TRUE(ed->LinkOfChar(4, &link));
  EXPECT_EQ(link.start, 3);
}

}  // namespace
}  // namespace nudax
