#include "app/qt/ViewSettings.h"

#include <QSettings>

#include "text/qt/TextEditor.h"

namespace nudax {

namespace {

// ~/.config/nudax/nudax.conf on Linux, the registry's user part on Windows.
QSettings Settings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "nudax", "nudax"); }

constexpr const char* kFontKey = "view/font";
constexpr const char* kZoomKey = "view/zoom";

}  // namespace

void RestoreViewSettings(TextEditor& editor) {
  QSettings s = Settings();
  QFont font = editor.BaseFont();
  if (s.contains(kFontKey) && font.fromString(s.value(kFontKey).toString())) {
    // The grid needs a fixed pitch whatever the setting says.
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    editor.SetBaseFont(font);
  }
  if (s.contains(kZoomKey)) editor.SetZoom(s.value(kZoomKey).toInt());
}

void RememberViewSettings(const TextEditor& editor) {
  QSettings s = Settings();
  s.setValue(kFontKey, editor.BaseFont().toString());
  s.setValue(kZoomKey, editor.Zoom());
}

}  // namespace nudax
