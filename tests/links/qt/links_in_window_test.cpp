// Links in the real window: drawn in the link colour, followed by Ctrl+Enter and the context
// menu as by a click, not by a click with Ctrl held; View, Html Colours; the accessible attributes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include "files/FileCommands.h"
#include "support/TempDir.h"
#include "support/qt/ModalDriver.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::TempDir;

class LinksInWindow : public test_support::WindowFixture {
 protected:
  TempDir dir;
  std::string index, page;

  // Shows a page at level 0 as Open File(s) does, and lets the window's follow-up run.
  void Show(const std::string& text, const std::string& name = "index.htm") {
    page = text;
    index = dir.Write(name, text);
    OpenPathList(c(), {index});
    QTest::qWait(20);
  }
  Pos At(const std::string& what) const { return static_cast<Pos>(page.find(what)); }
  // The middle of the character at pos, in the viewport (a row of its own: no wrapping here).
  QPoint PointOf(Pos pos) { return ed().CharRect(pos).center().toPoint(); }
  bool Followed() { return c().st.nav.Level() == 1; }
  QImage Grab() { return ed().viewport()->grab().toImage(); }
  // Whether any pixel of the character at pos has that colour.
  bool Painted(const QImage& img, Pos pos, const QColor& colour) {
    const QRect r = ed().CharRect(pos).toAlignedRect().intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (img.pixelColor(x, y) == colour) return true;
    return false;
  }
};

const char kPage[] = "<p>see <a href=\"b.htm\">the b page</a> or plain words</p>\n";

TEST_F(LinksInWindow, AnHtmlPageShowsItsLinksInTheLinkColourAndViewHtmlColoursTurnsItsMarkupOff) {
  dir.Write("b.htm", "bbb");
  Show(kPage);
  QAction* item = w->menuAction("HtmlColoursMenu");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_TRUE(item->isChecked());  // ticked for an Html text
  EXPECT_TRUE(ed().Styled());
  const QColor link = ed().palette().color(QPalette::Link);
  QImage shot = Grab();
  EXPECT_TRUE(Painted(shot, At("b page"), link));
  EXPECT_FALSE(Painted(shot, At("plain"), link));
  const QColor text = ed().palette().color(QPalette::Text);
  EXPECT_FALSE(Painted(shot, At("p>see"), text));  // the tag is in a colour of markup
  // Off, the markup is drawn as text; what a click follows is still drawn as a link.
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  shot = Grab();
  EXPECT_TRUE(Painted(shot, At("p>see"), text));
  EXPECT_TRUE(Painted(shot, At("b page"), link));
  EXPECT_FALSE(Painted(shot, At("plain"), link));
  // A text that is not Html comes up with its markup plain and its links marked.
  Show("<p><a href=\"b.htm\">b</a>\n", "notes.txt");
  EXPECT_FALSE(item->isChecked());
  shot = Grab();
  EXPECT_TRUE(Painted(shot, At("p><a"), text));
  EXPECT_TRUE(Painted(shot, At("b<"), link));
}

// A click follows the link drawn over the character it hits, on either half of it, and nothing
// from a character drawn plain: the edges of a link, and the opening of a nested one.
TEST_F(LinksInWindow, AClickFollowsTheLinkDrawnUnderTheCharacterItHits) {
  dir.Write("a.htm", "page a");
  dir.Write("b.htm", "page b");
  dir.Write("c.htm", "page c");
  const std::string text = "x<a href=\"a.htm\">a</a>y<A HREF=\"b.htm\"><A HREF=\"c.htm\">c</A>z\n";
  const Pos open1 = static_cast<Pos>(text.find("<a")), close1 = static_cast<Pos>(text.find("</a>")),
            open2 = static_cast<Pos>(text.find("<A")), open3 = static_cast<Pos>(text.find("<A", open2 + 1)),
            close3 = static_cast<Pos>(text.find("</A>"));
  const struct {
    const char* what;
    Pos pos;
    const char* opens;  // the text a click on either half opens; "" for none
  } cases[] = {
      {"the '<' before a link", open1, ""},
      {"its first drawn character", open1 + 1, "page a"},
      {"its last drawn character, the closing's '<'", close1, "page a"},
      {"the '/' after it", close1 + 1, ""},
      {"the '<' before the outer of two nested links", open2, ""},
      {"the outer one's first drawn character", open2 + 1, "page b"},
      {"the outer one's last drawn character", open3 - 1, "page b"},
      {"the '<' of the inner opening, drawn plain", open3, ""},
      {"the inner one's first drawn character", open3 + 1, "page c"},
      {"the inner one's last drawn character", close3, "page c"},
      {"the '/' after the nested links", close3 + 1, ""},
  };
  for (const auto& k : cases) {
    for (const double half : {0.25, 0.75}) {
      SCOPED_TRACE(std::string(k.what) + (half < 0.5 ? ", left half" : ", right half"));
      Show(text);
      const QRectF r = ed().CharRect(k.pos);
      const QPoint p(static_cast<int>(r.left() + r.width() * half), static_cast<int>(r.center().y()));
      LinkRun drawn;
      EXPECT_EQ(ed().LinkOfChar(k.pos, &drawn), *k.opens != '\0');  // what is drawn as a link
      QTest::mouseClick(ed().viewport(), Qt::LeftButton, {}, p);
      EXPECT_EQ(Followed(), *k.opens != '\0');
      EXPECT_EQ(ed().Text(), *k.opens ? std::string(k.opens) : text);
    }
  }
}

TEST_F(LinksInWindow, CtrlEnterInALinkFollowsItAsAClickDoesWithTheSaveQuestion) {
  dir.Write("b.htm", "bbb");
  Show(kPage);
  ed().SetSelStart(At("plain"));
  QTest::keyClick(&ed(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_FALSE(Followed());  // no link there
  EXPECT_EQ(ed().Text(), page);
  // A changed text is offered for saving first, as before a click; No follows without saving.
  ed().SetSelStart(0);
  QTest::keyClicks(&ed(), "x");
  ed().SetSelStart(At("b page") + 1);
  auto box = test_support::AnswerNextBox(QMessageBox::No);
  QTest::keyClick(&ed(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_FALSE(box->text.isEmpty());
  EXPECT_TRUE(Followed());
  EXPECT_EQ(ed().Text(), "bbb");
}

TEST_F(LinksInWindow, ACtrlClickPlacesTheCaretInALinkAndAClickFollowsIt) {
  dir.Write("b.htm", "bbb");
  Show(kPage);
  const QPoint p = PointOf(At("b page"));
  QTest::mouseClick(ed().viewport(), Qt::LeftButton, Qt::ControlModifier, p);
  EXPECT_FALSE(Followed());
  EXPECT_EQ(ed().Text(), page);
  EXPECT_EQ(ed().SelStart(), ed().BoundaryAtPoint(p));
  // A drag still selects.
  QTest::mousePress(ed().viewport(), Qt::LeftButton, {}, PointOf(At("the b")));
  QTest::mouseMove(ed().viewport(), PointOf(At("page")));
  QTest::mouseRelease(ed().viewport(), Qt::LeftButton, {}, PointOf(At("page")));
  EXPECT_FALSE(Followed());
  EXPECT_GT(ed().SelLength(), 0);
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseClick(ed().viewport(), Qt::LeftButton, {}, p);
  EXPECT_TRUE(Followed());
}

TEST_F(LinksInWindow, TheContextMenuOverALinkFollowsItOrCopiesItsTarget) {
  const std::string b = dir.Write("b.htm", "bbb");
  Show(kPage);
  QMenu* menu = ed().ContextMenu();
  auto texts = [&] {
    QStringList t;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) t << a->text();
    return t;
  };
  QTest::mouseClick(ed().viewport(), Qt::RightButton, {}, PointOf(At("plain")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
  EXPECT_FALSE(texts().contains("Follow Link"));
  menu->hide();
  QTest::mouseClick(ed().viewport(), Qt::RightButton, {}, PointOf(At("b page")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
  ASSERT_GE(texts().size(), 2);
  EXPECT_EQ(texts()[0], "Follow Link");
  EXPECT_EQ(texts()[1], "Copy Link Target");
  menu->actions()[1]->trigger();
  menu->hide();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), b);
  EXPECT_FALSE(Followed());
  QTest::mouseClick(ed().viewport(), Qt::RightButton, {}, PointOf(At("b page")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
  menu->actions()[0]->trigger();
  menu->hide();
  EXPECT_TRUE(Followed());
}

TEST_F(LinksInWindow, TheAccessibleTextGivesALinkAsUnderlinedInItsColour) {
  dir.Write("b.htm", "bbb");
  Show(kPage);
  QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(&ed());
  ASSERT_TRUE(acc && acc->textInterface());
  QAccessibleTextInterface* t = acc->textInterface();
  const int in = static_cast<int>(At("b page"));
  int start = -1, end = -1;
  const QString a = t->attributes(in, &start, &end);
  const QColor link = ed().palette().color(QPalette::Link);
  EXPECT_TRUE(a.contains("text-underline-style:solid")) << a.toStdString();
  EXPECT_TRUE(a.contains(QString("color:rgb(%1,%2,%3)").arg(link.red()).arg(link.green()).arg(link.blue())))
      << a.toStdString();
  // The link's characters: from after the opening's '<' to the closing's '<'.
  EXPECT_EQ(start, static_cast<int>(At("<a href")) + 1);
  EXPECT_EQ(end, static_cast<int>(At("</a>")) + 1);
  EXPECT_EQ(t->attributes(static_cast<int>(At("plain")), &start, &end), "");
  EXPECT_LE(start, static_cast<int>(At("plain")));
  EXPECT_GE(start, static_cast<int>(At("</a>")) + 1);
}

}  // namespace
}  // namespace nudax
