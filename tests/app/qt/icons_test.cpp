// The toolbar's pictures: the icon theme's by each button's freedesktop name, our own where the
// theme has none; and the theme taken where no desktop chose one.
#include "app/qt/Icons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <QToolBar>

#include "app/MenuTable.h"
#include "app/qt/MainWindow.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::TempDir;

// Puts back the theme and its folders that a test changed.
class IconTheme : public ::testing::Test {
 protected:
  void TearDown() override {
    QIcon::setThemeSearchPaths(paths_);
    QIcon::setThemeName(name_);
  }
  // A theme of 16 pixel pictures, each one plain red.
  static void MakeTheme(const QString& folder, const QString& name, const std::vector<QString>& icons) {
    const QString top = folder + "/" + name;
    ASSERT_TRUE(QDir().mkpath(top + "/16x16/actions"));
    QFile index(top + "/index.theme");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=" + name.toUtf8() +
                "\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(kRed);
    for (const QString& icon : icons) ASSERT_TRUE(red.save(top + "/16x16/actions/" + icon + ".png"));
  }
  static QRgb Middle(const QIcon& icon) { return icon.pixmap(16, 16).toImage().pixel(8, 8); }

  static constexpr QRgb kRed = 0xffff0000;
  TempDir dir_;

 private:
  QStringList paths_ = QIcon::themeSearchPaths();
  QString name_ = QIcon::themeName();
};

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

TEST_F(IconTheme, EachButtonTakesTheThemesPictureByItsNameAndOursWhereTheThemeHasNone) {
  const QString missing = "edit-find";  // the one picture the theme lacks
  std::vector<QString> names;
  for (const ToolbarButton& button : ToolbarTable())
    if (!button.key.empty() && Q(button.picture.themeIcon) != missing) names.push_back(Q(button.picture.themeIcon));
  ASSERT_EQ(names.size(), 13u);
  const QString folder = QString::fromStdString(dir_.path());
  MakeTheme(folder, "probe", names);
  QIcon::setThemeSearchPaths({folder});
  QIcon::setThemeName("probe");

  MainWindow w([] {});
  const QList<QAction*> actions = w.toolbar()->actions();
  ASSERT_EQ(actions.size(), 20);
  for (int i = 0; i < 20; ++i) {
    const ToolbarButton& button = ToolbarTable()[i];
    const QRgb shown = Middle(actions[i]->icon());
    if (button.key.empty()) {
      EXPECT_EQ(qAlpha(shown), 0) << i;  // a gap shows nothing
    } else if (Q(button.picture.themeIcon) == missing) {
      EXPECT_NE(shown, kRed) << button.key;  // our own drawn picture
      EXPECT_EQ(qAlpha(shown), 255) << button.key;
    } else {
      EXPECT_EQ(shown, kRed) << button.key;
    }
    // The picture changes nothing else of the button.
    EXPECT_EQ(actions[i]->toolTip(), Q(button.tooltip)) << i;
  }
}

TEST_F(IconTheme, WhereNoDesktopChoseAThemeACommonInstalledOneIsTaken) {
  struct Case {
    const char* chosen;              // the desktop's choice
    std::vector<QString> installed;  // the themes in the search folder
    const char* taken;
  };
  const Case cases[] = {
      {"hicolor", {"breeze"}, "breeze"},
      {"hicolor", {"breeze", "Adwaita"}, "Adwaita"},  // the most common first
      {"hicolor", {"probe"}, "hicolor"},              // none of the common ones: as it was
      {"probe", {"Adwaita", "probe"}, "probe"},       // a desktop's choice stays
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString folder = QString::fromStdString(dir_.path()) + "/" + QString::number(n++);
    for (const QString& theme : c.installed) MakeTheme(folder, theme, {"document-new"});
    QIcon::setThemeSearchPaths({folder});
    QIcon::setThemeName(c.chosen);
    ChooseIconTheme();
    EXPECT_EQ(QIcon::themeName(), c.taken) << c.chosen << " with " << c.installed.size() << " installed";
  }
}

}  // namespace
}  // namespace nudax
