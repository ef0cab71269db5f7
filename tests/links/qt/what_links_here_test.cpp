// View, What Links Here in the real window: the index built off the interface thread, the links
// listed below the editor, Enter following one as the next level, a file without back-links told
// in the status line, and a save of the program's own followed by the index.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QLabel>
#include <QTest>
#include <QTreeView>

#include "files/FileCommands.h"
#include "files/qt/FoundPane.h"
#include "links/qt/BackLinksRun.h"
#include "support/PageFolder.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::PageFolder;

class WhatLinksHereWindow : public test_support::WindowFixture {
 protected:
  PageFolder p;
  void Ask() {
    w->menuAction("WhatLinksHereMenu")->trigger();
    ASSERT_TRUE(w->backLinks());
    w->backLinks()->Wait();
  }
  std::vector<std::string> Sources() {
    std::vector<std::string> s;
    FoundModel& m = w->linksPane()->model();
    for (int r = 0; r < m.rowCount(); ++r) s.push_back(m.Row(r).path);
    return s;
  }
};

TEST_F(WhatLinksHereWindow, ListsTheLinksToTheShownFileAndEnterFollowsOne) {
  OpenPathList(c(), {p.notes});
  Ask();
  EXPECT_TRUE(w->linksDock()->isVisible());
  EXPECT_EQ(Sources(), (std::vector<std::string>{p.index, p.quoted, p.sub}));  // the walk's order
  FoundModel& m = w->linksPane()->model();
  EXPECT_EQ(m.index(0, FoundModel::kText).data().toString().toStdString(), "<a href=\"notes.htm#day2\">Notes</a>");
  EXPECT_EQ(w->messageLabel()->text(), "");
  QTreeView* view = w->linksPane()->view();
  view->setCurrentIndex(m.index(2, 0));
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(c().st.nav.Level(), 1);
  EXPECT_EQ(ed().Text(), test_support::ReadFile(p.sub));
  EXPECT_EQ(ed().SelText(), "<a href=\"../notes.htm\">notes</a>");
  EXPECT_EQ(w->windowTitle().toStdString(), "Nudax editor - " + p.sub + " - file #3 of 3");
}

TEST_F(WhatLinksHereWindow, AFileWithoutBackLinksSaysSoAndASaveIsFollowed) {
  OpenPathList(c(), {p.text});
  Ask();
  EXPECT_TRUE(Sources().empty());
  EXPECT_EQ(w->messageLabel()->text().toStdString(), "No file links to \"" + p.text + "\"");
  // The index page gains a link to the text, saved by the program.
  OpenPathList(c(), {p.index});
  ed().SetSelStart(0);
  ed().SetSelText("<a href=\"plain.txt\">plain</a>");
  SaveFile(c());
  OpenPathList(c(), {p.text});
  Ask();
  EXPECT_EQ(Sources(), (std::vector<std::string>{p.index}));
}

TEST_F(WhatLinksHereWindow, AChangeTheWatchSeesIsFollowed) {
  OpenPathList(c(), {p.text});
  Ask();
  w->ScheduleFollowUp();  // the watch follows the shown file
  QTest::qWait(100);
  p.dir.Write("plain.txt", "now <a href=\"notes.htm\">notes</a>\n");                   // by another program
  ASSERT_TRUE(QTest::qWaitFor([&] { return ed().Text().starts_with("now"); }, 5000));  // reloaded
  OpenPathList(c(), {p.notes});
  Ask();
  // A file read again comes after the others.
  EXPECT_EQ(Sources(), (std::vector<std::string>{p.index, p.quoted, p.sub, p.text}));
}

}  // namespace
}  // namespace nudax
