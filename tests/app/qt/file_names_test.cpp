// File names between Qt and the program: a name outside the ANSI code page reaches the file it
// names, from a drop and from the file chooser alike.
#include <gtest/gtest.h>

#include <QDir>
#include <QMimeData>
#include <QSettings>
#include <QUrl>
#include <fstream>

#include "app/qt/UserSettings.h"
#include "platform/qt/FileDrops.h"
#include "platform/qt/FileNameText.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::ReadFile;
using test_support::TempDir;

// "Ωmega.txt" beside "Omega.txt": a best-fit mapping to the ANSI code page would give the other file.
TEST(FileNames, ANameOutsideTheAnsiCodePageNamesItsOwnFile) {
  TempDir dir;
  const std::string omega = "\xCE\xA9mega.txt";
  dir.Write("Omega.txt", "the other file");
  const std::string path = dir.Write(omega, "the file dropped");
  const QString shown = FileNameToQt(path);
  EXPECT_TRUE(shown.endsWith(QString::fromUtf8("/\xCE\xA9mega.txt"))) << shown.toStdString();
  EXPECT_EQ(FileNameFromQt(shown), path);

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(shown)});
  const std::vector<std::string> dropped = DroppedPaths(&mime);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(ReadFile(dropped[0]), "the file dropped");
}

// The settings are one file (on Windows an INI file, not the registry).
TEST(FileNames, TheSettingsAreAFile) {
  const QSettings settings = UserSettings();
  EXPECT_TRUE(QDir::isAbsolutePath(settings.fileName())) << settings.fileName().toStdString();
  EXPECT_FALSE(settings.fileName().startsWith("\\HKEY")) << settings.fileName().toStdString();
}

}  // namespace
}  // namespace nudax
