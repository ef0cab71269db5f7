// The real file chooser under the commands that choose files: the names arrive whole, all of them,
// in the order typed, from the shown file's folder or from another one.
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "files/FileCommands.h"
#include "filetools/FileToolCommands.h"
#include "links/LinkCommands.h"
#include "platform/qt/FileNameText.h"
#include "support/FileSupport.h"
#include "support/TempDir.h"
#include "support/qt/ModalDriver.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::TempDir;

class Chooser : public test_support::WindowFixture {
 protected:
  TempDir dir;
  std::string shown, other;

  void SetUp() override {
    WindowFixture::SetUp();
    std::filesystem::create_directory(dir / "shown");
    std::filesystem::create_directory(dir / "other");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) dir.Write(std::string("shown/") + name, name);
    for (const char* name : {"x.txt", "y.txt", "z.txt"}) dir.Write(std::string("other/") + name, name);
    shown = dir / "shown";
    other = dir / "other";
  }

  // Shows b.txt, whose name the chooser then preselects, with an empty unchanged text where
  // the commands insert.
  void ShowB() {
    OpenPathList(c(), {shown + "/b.txt"});
    ed().SetText("");
    c().st.textChanged = false;
  }

  // Types into the next chooser's name box (after it has shown its first selection) and accepts.
  void TypeInNextChooser(const QString& typed) {
    const QString folder = QString::fromStdString(shown);
    test_support::WhenModal([typed, folder](QWidget* m) {
      auto* dialog = qobject_cast<QFileDialog*>(m);
      ASSERT_TRUE(dialog);
      auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_TRUE(box);
      // A command that names no file starts elsewhere; the user goes to the shown file's folder.
      if (dialog->directory().absolutePath() != folder) dialog->setDirectory(folder);
      QTest::qWait(100);  // the folder is listed and the shown file selected in the background
      box->setText(typed);
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
  }
};

TEST_F(Chooser, EveryChoosingCommandGetsTheTypedNamesWholeAndInOrder) {
  struct Typed {
    const char* what;
    QString box;
    std::vector<std::string> paths;  // what the command must receive, in this order
  };
  const Typed typed[] = {
      {"beside the shown file",
       "\"c.txt\" \"a.txt\" \"b.txt\"",
       {shown + "/c.txt", shown + "/a.txt", shown + "/b.txt"}},
      {"full paths from another folder",
       QString::fromStdString("\"" + other + "/z.txt\" \"" + other + "/x.txt\" \"" + other + "/y.txt\""),
       {other + "/z.txt", other + "/x.txt", other + "/y.txt"}},
      {"one of each",
       QString::fromStdString("\"a.txt\" \"" + other + "/x.txt\""),
       {shown + "/a.txt", other + "/x.txt"}},
      {"the shown file alone", "b.txt", {shown + "/b.txt"}},
  };
  auto contents = [](const std::vector<std::string>& paths) {
    std::string s;
    for (const auto& p : paths) s += p.substr(p.size() - 5);  // each file holds its own name
    return s;
  };
  auto links = [](const std::vector<std::string>& paths) {
    std::string s;
    for (const auto& p : paths) s += "<A HREF=\"file://" + p + "\">" + p + "</A><BR>\r\n";
    return s;
  };
  for (const auto& t : typed) {
    SCOPED_TRACE(t.what);
    ShowB();
    TypeInNextChooser(t.box);
    OpenFiles(c());
    std::vector<std::string> list;
    for (long i = 0; i <= c().st.nav.LastAt(0); ++i) list.push_back(c().st.nav.PathAt(0, i));
    EXPECT_EQ(list, t.paths) << "Open File(s)";
    EXPECT_EQ(ed().Text(), t.paths.front().substr(t.paths.front().size() - 5));

    ShowB();
    TypeInNextChooser(t.box);
    InsertFiles(c());
    EXPECT_EQ(ed().Text(), contents(t.paths)) << "Insert File(s)";

    ShowB();
    TypeInNextChooser(t.box);
    InsertLinks(c());
    EXPECT_EQ(ed().Text(), links(t.paths)) << "Insert Link(s)";

    ShowB();
    TypeInNextChooser(t.box);
    Dir(c());
    std::string listing = t.paths.size() == 1 ? t.paths.front() : "";
    if (t.paths.size() > 1) {
      // The folder that holds them all, then each name within it.
      const std::string folder =
          t.paths[0].substr(0, t.paths[0].rfind('/')) == t.paths[1].substr(0, t.paths[1].rfind('/'))
              ? t.paths[0].substr(0, t.paths[0].rfind('/'))
              : dir.path();
      listing = folder;
      for (const auto& p : t.paths) listing += "\r\n    " + p.substr(folder.size() + 1);
    }
    EXPECT_EQ(ed().Text(), listing) << "Dir";
  }
}

// A name that is not UTF-8 is listed, chosen, offered and written with its own bytes.
TEST_F(Chooser, ANameThatIsNotUtf8IsListedChosenAndSavedWithItsOwnBytes) {
  const std::string latin1 = "caf\xE9.txt", path = shown + "/" + latin1;
  dir.Write("shown/" + latin1, "latin");
  const QString name = FileNameToQt(latin1);

  // Listed, and chosen by a click in the list.
  ShowB();
  bool listed = false;
  test_support::WhenModal([&](QWidget* m) {
    auto* dialog = qobject_cast<QFileDialog*>(m);
    ASSERT_TRUE(dialog);
    // The list or the detail view, whichever is shown.
    QAbstractItemView* view = dialog->findChild<QListView*>("listView");
    if (!view->isVisible()) view = dialog->findChild<QTreeView*>("treeView");
    ASSERT_TRUE(view);
    QModelIndex row;
    listed = QTest::qWaitFor(
        [&] {
          for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
            const QModelIndex i = view->model()->index(r, 0, view->rootIndex());
            if (i.data().toString() == name) row = i;
          }
          return row.isValid();
        },
        5000);
    if (listed) {
      view->scrollTo(row);
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
      QTest::qWait(50);
      EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), name);
    }
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  OpenFiles(c());
  EXPECT_TRUE(listed);
  EXPECT_EQ(c().st.shownPath, path);
  EXPECT_EQ(ed().Text(), "latin");

  // Typed, with the other names.
  ShowB();
  TypeInNextChooser("\"" + name + "\" \"a.txt\"");
  InsertFiles(c());
  EXPECT_EQ(ed().Text(), "latina.txt");

  // Offered by Save As with it shown, and written under the same bytes.
  OpenPathList(c(), {path});
  ed().SetText("saved");
  QString offered;
  test_support::WhenModal([&](QWidget* m) {
    auto* box = m->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(box);
    offered = box->text();
    // The file is there: Save As asks before replacing it.
    test_support::WhenModal(
        [](QWidget* question) {
          if (auto* b = qobject_cast<QMessageBox*>(question)) b->button(QMessageBox::Yes)->click();
        },
        m);
    QMetaObject::invokeMethod(m, "accept", Qt::QueuedConnection);
  });
  SaveFileAs(c());
  EXPECT_EQ(offered, name);
  EXPECT_EQ(test_support::ReadFile(path), "saved");
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(shown)) files += e.is_regular_file();
  EXPECT_EQ(files, 4u);  // a.txt, b.txt, c.txt and the one written, under no other name
}

}  // namespace
}  // namespace nudax
