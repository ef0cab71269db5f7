// The user's settings of the program (the window's place, the font and zoom), one file in the
// user's configuration folder: $XDG_CONFIG_HOME/nudax/nudax.conf.
#pragma once

#include <QSettings>

namespace nudax {

// An INI file on every system: ~/.config/nudax/nudax.conf, and on Windows nudax.ini in the user's
// application data rather than the registry, so that the settings are one file to read, copy or delete.
#ifdef _WIN32
inline QSettings UserSettings() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "nudax", "nudax"); }
#else
inline QSettings UserSettings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "nudax", "nudax"); }
#endif

}  // namespace nudax
