// The toolbar pictures and the window icon: the desktop's theme where it has one, our own otherwise.
#pragma once

#include <QIcon>

#include "app/MenuTable.h"

namespace nudax {

// A blank picture for a gap.
QIcon ToolbarIcon(const Picture& picture);
QIcon WindowIcon();

}  // namespace nudax
