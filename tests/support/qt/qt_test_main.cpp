// The widget tests' main: a QApplication on the offscreen platform unless a display is chosen, and a
// configuration folder of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>

#include "support/PlatformSkips.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifndef _WIN32
  std::signal(SIGXFSZ, SIG_IGN);  // Windows has no file-size limit, nor its signal
#endif
  // The window keeps its place in the configuration folder: the tests keep theirs in one of their
  // own, never reading or writing the user's.
  QTemporaryDir config;
  if (!config.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  QApplication app(argc, argv);
  for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(f, QSettings::UserScope, config.path());
  ::testing::InitGoogleTest(&argc, argv);
  nudax::test_support::SkipWhatThisPlatformCannotHold();
  return RUN_ALL_TESTS();
}
