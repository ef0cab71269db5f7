// What links lead to, in the real window: told on the window's thread, asked again when the text
// changes or the window comes back into focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

#include "files/FileCommands.h"
#include "links/LinkStatus.h"
#include "support/TempDir.h"
#include "support/qt/WindowFixture.h"
#include "text/qt/TextPainter.h"

namespace nudax {
namespace {

class LinkAnswers : public testing::WindowFixture {
 protected:
  testing::TempDir dir;
  LinkKind KindOf(const char* target) { return c().service<LinkStatus>().TargetOf(c().st.shownPath, target).kind; }
  // Asks, and waits for the window to hear the answer.
  LinkKind Answered(const char* target) {
    QSignalSpy told(w.get(), &MainWindow::linksAnswered);
    KindOf(target);
    EXPECT_TRUE(told.wait(30000)) << target;
    return KindOf(target);
  }
  // Whether any pixel of the character at pos is drawn in the colour of that kind of link.
  bool DrawnAs(Pos pos, LinkMark mark) {
    QApplication::processEvents();
    const QImage img = ed().viewport()->grab().toImage();
    const QColor colour = TextPainter::LinkColour(mark, ed().palette());
    const QRect r = ed().CharRect(pos).toAlignedRect().intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (img.pixelColor(x, y) == colour) return true;
    return false;
  }
};

TEST_F(LinkAnswers, TheWindowHearsOfAnswersAndAsksAgainAfterAnEditOrWhenActivated) {
  OpenPathList(c(), {dir.Write("page.htm", "<a href=\"b.htm\">b</a>")});
  EXPECT_EQ(KindOf("b.htm"), LinkKind::File);  // not checked yet
  EXPECT_EQ(Answered("b.htm"), LinkKind::Dead);
  // The answer is drawn as it comes, with no key or scroll to bring it.
  EXPECT_TRUE(DrawnAs(16, LinkMark::Dead));

  dir.Write("b.htm", "b");
  EXPECT_EQ(KindOf("b.htm"), LinkKind::Dead);  // once until the text or the focus changes
  ed().SetFocus();
  QTest::keyClick(&ed(), Qt::Key_X);
  EXPECT_EQ(Answered("b.htm"), LinkKind::File);

  std::remove((dir / "b.htm").c_str());
  EXPECT_EQ(KindOf("b.htm"), LinkKind::File);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QEvent activated(QEvent::ActivationChange);
  QApplication::sendEvent(w.get(), &activated);
  EXPECT_EQ(Answered("b.htm"), LinkKind::Dead);
}

}  // namespace
}  // namespace nudax
