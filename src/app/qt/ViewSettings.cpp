/*
 * Carries the editor's font and zoom through two keys of the user's settings, written as a font
 * string and a number and read back from the same keys.
 */
#include "app/qt/ViewSettings.h"

#include <QSettings>

#include "app/qt/UserSettings.h"
#include "text/qt/TextEditor.h"

namespace nudax {

namespace {

constexpr const char* kFontKey = "view/font";
constexpr const char* kZoomKey = "view/zoom";

}  // namespace

void RestoreViewSettings(TextEditor& editor) {
  QSettings s = UserSettings();
  QFont font = editor.BaseFont();
  // A missing key or a string that fromString rejects leaves the editor's font alone.
  if (s.contains(kFontKey) && font.fromString(s.value(kFontKey).toString())) {
    // The grid needs a fixed pitch whatever the setting says.
    font.setFixedPitch(true);
    // Steers Qt to a monospaced substitute when the named family is not installed.
    font.setStyleHint(QFont::TypeWriter);
    editor.SetBaseFont(font);
  }
  if (s.contains(kZoomKey)) editor.SetZoom(s.value(kZoomKey).toInt());
}

void RememberViewSettings(const TextEditor& editor) {
  QSettings s = UserSettings();
  s.setValue(kFontKey, editor.BaseFont().toString());
  s.setValue(kZoomKey, editor.Zoom());
}

}  // namespace nudax
