// Find in Files in the real window: the dialog, the results streaming into the list below the
// editor, Enter on a result, and Escape stopping a search.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include "edit/qt/FileSearchRun.h"
#include "edit/qt/FindInFilesForm.h"
#include "files/FileCommands.h"
#include "files/qt/FoundPane.h"
#include "support/PageFolder.h"
#include "support/qt/ModalDriver.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::PageFolder;

class FindInFilesWindow : public test_support::WindowFixture {
 protected:
  PageFolder p;
  void WaitForTheEnd() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->fileSearch() && !w->fileSearch()->Running(); }, 10000));
  }
  QStringList Column(int column) {
    QStringList out;
    FoundModel& m = w->findPane()->model();
    for (int r = 0; r < m.rowCount(); ++r) out << m.index(r, column).data().toString();
    return out;
  }
};

TEST_F(FindInFilesWindow, TheDialogStartsASearchWhoseResultsFillTheListAndEnterOpensOne) {
  OpenPathList(c(), {p.index});
  std::string folderOffered;
  test_support::WhenModal([&](QWidget* m) {
    auto* form = qobject_cast<FindInFilesForm*>(m);
    ASSERT_TRUE(form);
    folderOffered = form->folder()->text().toStdString();
    EXPECT_TRUE(form->inList()->isEnabled());  // the level's list holds the shown file
    form->findText()->setText("notes");
    form->patterns()->setText("*.htm");
    form->inFolder()->setChecked(true);
    form->findButton()->click();
  });
  w->menuAction("FindInFilesMenu")->trigger();
  EXPECT_EQ(folderOffered, p.dir.path() + "/");  // the shown file's folder
  WaitForTheEnd();
  ASSERT_TRUE(w->findDock()->isVisible());
  const QStringList files = Column(FoundModel::kFile);
  EXPECT_TRUE(files.contains(QString::fromStdString(p.quoted)));
  EXPECT_TRUE(files.contains(QString::fromStdString(p.sub)));
  EXPECT_FALSE(files.contains(QString::fromStdString(p.fifo)));
  const QString summary = w->findPane()->summary()->text();
  EXPECT_TRUE(summary.contains("in 4 files")) << summary.toStdString();
  // The FIFO, where the system has them.
  EXPECT_EQ(summary.contains("1 skipped"), p.hasFifo) << summary.toStdString();
  EXPECT_FALSE(w->findPane()->stopButton()->isVisible());
  // Enter on the row of a match in the notes page opens it there, one level down.
  FoundModel& m = w->findPane()->model();
  int row = -1;
  for (int r = 0; r < m.rowCount(); ++r)
    if (m.Row(r).path == p.notes) row = r;
  ASSERT_GE(row, 0);
  QTreeView* view = w->findPane()->view();
  view->setCurrentIndex(m.index(row, 0));
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(c().st.nav.Level(), 1);
  EXPECT_EQ(ed().Text(), test_support::ReadFile(p.notes));
  EXPECT_EQ(ed().SelText(), test_support::ReadFile(p.notes).substr(static_cast<std::size_t>(m.Row(row).offset), 5));
  const long k = m.FileOf(row) + 1, n = static_cast<long>(m.Files().size());
  EXPECT_EQ(w->windowTitle().toStdString(),
            "Nudax editor - " + p.notes + " - file #" + std::to_string(k) + " of " + std::to_string(n));
}

TEST_F(FindInFilesWindow, CancelStartsNothingAndEscapeStopsASearch) {
  test_support::WhenModal([](QWidget* m) { qobject_cast<QDialog*>(m)->reject(); });
  w->menuAction("FindInFilesMenu")->trigger();
  EXPECT_EQ(w->fileSearch(), nullptr);
  // A tree large enough that the search is still going when Escape arrives.
  for (int k = 0; k < 2000; ++k) p.dir.Write("many" + std::to_string(k) + ".txt", std::string(20000, 'x') + "y\n");
  FileSearchRequest r;
  r.what = "y";
  r.folder = p.dir.path();
  host().StartFileSearch(r);
  EXPECT_TRUE(w->findPane()->stopButton()->isVisibleTo(w->findPane()));
  const bool wasRunning = w->fileSearch()->Running();  // results arrive only from the event loop
  QTest::keyClick(w->findPane()->view(), Qt::Key_Escape);
  WaitForTheEnd();
  const QString summary = w->findPane()->summary()->text();
  ASSERT_TRUE(wasRunning);
  EXPECT_TRUE(summary.endsWith("- stopped")) << summary.toStdString();
  EXPECT_FALSE(w->findPane()->stopButton()->isVisibleTo(w->findPane()));
}

}  // namespace
}  // namespace nudax
