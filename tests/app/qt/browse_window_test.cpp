// Browsing in the real window: Open in Browser over a web link, File, Recent Files, and a link to
// a place in a page shown in the middle of the view.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "files/FileCommands.h"
#include "files/RecentFiles.h"
#include "links/LinkCommands.h"
#include "support/TempDir.h"
#include "support/qt/WindowFixture.h"

// Takes the addresses the desktop would be handed, so no browser starts during the tests.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  // The desktop service calls this slot by its name, so the name and the QUrl argument must match
  // the "open" given to setUrlHandler.
  void open(const QUrl& url) { urls << url; }
};

namespace nudax {
namespace {

using test_support::TempDir;

class BrowseWindow : public test_support::WindowFixture {
 protected:
  TempDir dir;
  std::string page;
  // Keeps the text in page as well as opening it, because PointOf looks up its offsets there; the
  // short wait lets the window handle its pending events before a test asks where characters are.
  void Show(const std::string& text) {
    page = text;
    OpenPathList(c(), {dir.Write("index.htm", text)});
    QTest::qWait(20);
  }
  // The centre of the first character of the first place where `what` occurs in page, so `what`
  // must occur there and be distinct enough: "web<" can only match the end of a link's text, not
  // an address.
  QPoint PointOf(const std::string& what) {
    return ed().CharRect(static_cast<Pos>(page.find(what))).center().toPoint();
  }
  // Texts come back with their mnemonic ampersands, so a comparison has to spell "Open in
  // &Browser" in full.
  QStringList MenuTexts(QMenu* menu) {
    QStringList t;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) t << a->text();
    return t;
  }
};

TEST_F(BrowseWindow, OpenInBrowserIsOfferedOverAWebLinkOnlyAndHandsItsAddressOver) {
  UrlCatcher catcher;
  // The registration holds for the whole process and for https alone; until it is unset, such
  // addresses reach catcher.
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  dir.Write("b.htm", "bbb");
  Show("<a href=\"https://example.org/x\">web</a> <a href=\"b.htm\">file</a>\n");
  QMenu* menu = ed().ContextMenu();
  QTest::mouseClick(ed().viewport(), Qt::LeftButton, {}, PointOf("web<"));
  EXPECT_EQ(c().st.nav.Level(), 0);  // a plain click on a web link still does nothing
  EXPECT_TRUE(catcher.urls.isEmpty());
  QTest::mouseClick(ed().viewport(), Qt::RightButton, {}, PointOf("file<"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
  EXPECT_FALSE(MenuTexts(menu).contains("Open in &Browser"));
  menu->hide();
  QTest::mouseClick(ed().viewport(), Qt::RightButton, {}, PointOf("web<"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
  // Finding the action by its object name only shows that it exists; the check against the menu's
  // actions shows that it is offered for this link.
  QAction* open = ed().findChild<QAction*>("TextOpenInBrowser");
  ASSERT_TRUE(open && menu->actions().contains(open));
  open->trigger();
  menu->hide();
  ASSERT_EQ(catcher.urls.size(), 1);
  EXPECT_EQ(catcher.urls.front(), QUrl("https://example.org/x"));
  QDesktopServices::unsetUrlHandler("https");
}

TEST_F(BrowseWindow, RecentFilesListsNewestFirstGreysAFileThatIsGoneAndOpensTheChosenOne) {
  const std::string a = dir.Write("a.txt", "aaa"), b = dir.Write("b & c.txt", "bb"), gone = dir.Write("gone.txt", "g");
  host().SaveRecentFiles({});  // what the tests run before in this process opened is no part of it
  // Opened one at a time, so the last is the newest: the menu should read b, a, gone.
  for (const std::string& p : {gone, a, b}) OpenPathList(c(), {p});
  std::filesystem::remove(gone);
  QAction* entry = w->menuAction("RecentFilesMenu");
  ASSERT_TRUE(entry && entry->menu());
  QMenu* recent = entry->menu();
  emit recent->aboutToShow();
  const QList<QAction*> items = recent->actions();
  ASSERT_EQ(items.size(), 3);
  // The first ampersand marks the digit as the key, while the one in the file's name is doubled so
  // that the menu shows it literally.
  EXPECT_EQ(items[0]->text(), QString::fromStdString("&1 " + dir.path() + "/b && c.txt"));
  EXPECT_EQ(items[2]->data().toBool(), false);  // drawn greyed, still enabled
  EXPECT_TRUE(items[2]->isEnabled());
  items[1]->trigger();
  EXPECT_EQ(ed().Text(), "aaa");
  EXPECT_EQ(w->windowTitle().toStdString(), "Nudax editor - " + a + " - file #1 of 1");
  // Opening a moved it to the front, so the order is now a, b, gone and the missing file is still
  // at index 2.
  emit recent->aboutToShow();
  recent->actions()[2]->trigger();  // the file that is gone
  EXPECT_EQ(w->messageLabel()->text().toStdString(),
            "\"" + gone + "\" no longer exists and was removed from the recent files");
  EXPECT_EQ(host().LoadRecentFiles(), (std::vector<std::string>{a, b}));
}

TEST_F(BrowseWindow, ALinkToAPlaceShowsThePlaceInTheMiddleOfTheView) {
  std::string notes;
  // With 300 lines on either side of the heading, neither end of the text keeps the view from
  // centring it.
  for (int k = 0; k < 300; ++k) notes += "<p>line " + std::to_string(k) + "</p>\n";
  notes += "<h2 id=\"day2\">Day 2</h2>\n";
  for (int k = 0; k < 300; ++k) notes += "<p>more " + std::to_string(k) + "</p>\n";
  dir.Write("notes.htm", notes);
  Show("<a href=\"notes.htm#day2\">day two</a>\n");
  QTest::mouseClick(ed().viewport(), Qt::LeftButton, {}, PointOf("day two"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return c().st.nav.Level() == 1; }, 2000));
  const Pos at = static_cast<Pos>(notes.find("<h2"));
  EXPECT_EQ(ed().SelStart(), at);
  EXPECT_TRUE(ed().InView(at));
  const QRectF r = ed().CharRect(at);
  const int h = ed().viewport()->height();
  // The heading must lie wholly in the middle half of the view: for a height of 400, below 100 and
  // above 300.
  EXPECT_GT(r.top(), h / 4);
  EXPECT_LT(r.bottom(), h * 3 / 4);
}

}  // namespace
}  // namespace nudax

#include "browse_window_test.moc"
