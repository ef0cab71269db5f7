#include "app/qt/WindowPlace.h"

#include <QSettings>
#include <QWidget>

namespace nudax {

namespace {

const char* const kKey = "window/geometry";

QSettings Settings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "nudax", "nudax"); }

}  // namespace

bool RestoreWindowPlace(QWidget& window) {
  const QByteArray kept = Settings().value(kKey).toByteArray();
  // Qt moves a place kept on a screen that is gone back onto one that is there.
  return !kept.isEmpty() && window.restoreGeometry(kept);
}

void SaveWindowPlace(const QWidget& window) {
  QSettings settings = Settings();
  settings.setValue(kKey, window.saveGeometry());
  settings.sync();  // the program ends at once after this
}

void ForgetWindowPlace() {
  QSettings settings = Settings();
  settings.remove(kKey);
  settings.sync();
}

}  // namespace nudax
