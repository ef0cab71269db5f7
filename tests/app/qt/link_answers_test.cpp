// What links lead to, in the real window: told on the window's thread, asked again when the text
// changes, when a text is shown again, when a folder the links lead into changes, or when the
// window comes back into focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <filesystem>

#include "app/qt/LinkFolderWatch.h"
#include "files/FileCommands.h"
#include "files/MoveCommands.h"
#include "links/LinkCommands.h"
#include "links/LinkStatus.h"
#include "support/TempDir.h"
#include "support/qt/WindowFixture.h"
#include "text/qt/TextPainter.h"

namespace nudax {
namespace {

class LinkAnswers : public test_support::WindowFixture {
 protected:
  test_support::TempDir dir;
  LinkKind KindOf(const char* target) { return c().service<LinkStatus>().TargetOf(c().st.shownPath, target).kind; }
  // Asks, and waits for the window to hear the answer.
  LinkKind Answered(const char* target) {
    QSignalSpy told(w.get(), &MainWindow::linksAnswered);
    KindOf(target);
    EXPECT_TRUE(told.wait(30000)) << target;
    return KindOf(target);
  }
  // Whether any pixel of the character at pos is drawn in the colour of that kind of link.
  bool DrawnAs(Pos pos, LinkKind kind) {
    QApplication::processEvents();
    const QImage img = ed().viewport()->grab().toImage();
    const QColor colour = TextPainter::LinkColour(kind, ed().palette());
    const QRect r = ed().CharRect(pos).toAlignedRect().intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (img.pixelColor(x, y) == colour) return true;
    return false;
  }
};

TEST_F(LinkAnswers, TheWindowHearsOfAnswersAndAsksAgainAfterAnEditOrWhenActivated) {
  OpenPathList(c(), {dir.Write("page.htm", "<a href=\"b.htm\">b</a>")});
  // The showing's paint may have asked already, and the answer may be in by now.
  ASSERT_TRUE(QTest::qWaitFor([&] { return KindOf("b.htm") == LinkKind::Dead; }, 30000));
  // The answer is drawn as it comes, with no key or scroll to bring it.
  EXPECT_TRUE(DrawnAs(16, LinkKind::Dead));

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

// A reload, or a return onto the page, shows no mark from before it: a file made meanwhile is
// never drawn as missing.
TEST_F(LinkAnswers, EveryShowingOfATextChecksItsLinksAfresh) {
  const std::string text = "<a href=\"b.htm\">b</a> <a href=\"sub.txt\">s</a>";
  const std::string page = dir.Write("page.htm", text), other = dir.Write("other.txt", "o");
  dir.Write("sub.txt", "no links here");
  struct Step {
    const char* what;
    std::function<void()> away, back;  // away: to a text without links first, so none is asked
  };
  const std::vector<Step> steps{
      {"Reload", [] {}, [&] { w->findChild<QAction*>("reload")->trigger(); }},
      {"Previous file onto it", [&] { NextFile(c()); }, [&] { PreviousFile(c()); }},
      {"Go up one level onto it",
       [&] {
         ed().SetSelStart(static_cast<Pos>(text.find(">s<")) + 1);
         FollowLink(c());
       },
       [&] { UpOneLevel(c()); }},
  };
  for (const Step& step : steps) {
    std::remove((dir / "b.htm").c_str());
    OpenPathList(c(), {page, other});
    ASSERT_TRUE(QTest::qWaitFor([&] { return KindOf("b.htm") == LinkKind::Dead; }, 5000)) << step.what;
    step.away();
    dir.Write("b.htm", "b");
    step.back();
    ASSERT_EQ(c().st.shownPath, page) << step.what;
    EXPECT_EQ(KindOf("b.htm"), LinkKind::File) << step.what;  // not checked yet, or found: not missing
    QTest::qWait(300);
    EXPECT_EQ(KindOf("b.htm"), LinkKind::File) << step.what;
  }
}

// The folders the links lead into are watched: a file another program removes or creates there is
// marked anew with no edit and no change of focus.
TEST_F(LinkAnswers, AFileThatComesOrGoesInAFolderOfTheLinksIsMarkedAnew) {
  dir.Write("b.htm", "b");
  const std::string text = "<a href=\"b.htm\">b</a> <a href=\"new/d.htm\">d</a>";
  OpenPathList(c(), {dir.Write("page.htm", text)});
  ASSERT_TRUE(QTest::qWaitFor([&] { return KindOf("new/d.htm") == LinkKind::Dead; }, 5000));
  EXPECT_EQ(KindOf("b.htm"), LinkKind::File);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->linkFolderWatch()->Watched().isEmpty(); }, 5000));

  std::remove((dir / "b.htm").c_str());
  EXPECT_TRUE(QTest::qWaitFor([&] { return KindOf("b.htm") == LinkKind::Dead; }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return DrawnAs(static_cast<Pos>(text.find(">b<")) + 1, LinkKind::Dead); }, 5000));
  // A folder that was missing: its parent is watched, where it appears.
  std::filesystem::create_directory(dir / "new");
  dir.Write("new/d.htm", "d");
  EXPECT_TRUE(QTest::qWaitFor([&] { return KindOf("new/d.htm") == LinkKind::File; }, 5000));
}

}  // namespace
}  // namespace nudax
