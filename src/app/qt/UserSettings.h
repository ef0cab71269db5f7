// The user's settings of the program (the window's place, the font and zoom), one file in the
// user's configuration folder: $XDG_CONFIG_HOME/nudax/nudax.conf.
#pragma once

#include <QSettings>

namespace nudax {

inline QSettings UserSettings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "nudax", "nudax"); }

}  // namespace nudax
