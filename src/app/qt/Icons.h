// The toolbar pictures and the window icon: the desktop's theme where it has one, our own otherwise.
#pragma once

#include <QIcon>

#include "app/MenuTable.h"

namespace nudax {

// Where no desktop chose an icon theme (a bare X server, a window manager alone, the theme's name
// "hicolor" or none), takes the first installed of a few common ones, as GTK programs fall back to
// Adwaita. Run once the application object is made.
void ChooseIconTheme();

// The theme's picture of the button's freedesktop name, our drawn one where the theme has none; a
// blank picture for a gap.
QIcon ToolbarIcon(const Picture& picture);
QIcon WindowIcon();

}  // namespace nudax
