#include "app/qt/WindowPlace.h"

#include <QSettings>
#include <QWidget>

#include "app/qt/UserSettings.h"

namespace nudax {

namespace {

const char* const kKey = "window/geometry";

}  // namespace

bool RestoreWindowPlace(QWidget& window) {
  const QByteArray kept = UserSettings().value(kKey).toByteArray();
  // Qt moves a place kept on a screen that is gone back onto one that is there.
  return !kept.isEmpty() && window.restoreGeometry(kept);
}

void SaveWindowPlace(const QWidget& window) {
  QSettings settings = UserSettings();
  settings.setValue(kKey, window.saveGeometry());
  settings.sync();  // the program ends at once after this
}

void ForgetWindowPlace() {
  QSettings settings = UserSettings();
  settings.remove(kKey);
  settings.sync();
}

}  // namespace nudax
