// The toolbar pictures and the window icon: the desktop's theme where it has one, our own otherwise.
#pragma once

#include <QIcon>

#include "app/MenuTable.h"

namespace nudax {

QIcon ToolbarIcon(const ToolbarButton& button);
QIcon WindowIcon();

}  // namespace nudax
