// The main window's size and place, kept between runs in the user's configuration folder
// (nudax/nudax.conf there).
#pragma once

class QWidget;

namespace nudax {

// Gives the window the size and place it had when it was last closed; false when none is kept
// (the first start) or what is kept cannot be used, and the window is left as it was.
bool RestoreWindowPlace(QWidget& window);
void SaveWindowPlace(const QWidget& window);
void ForgetWindowPlace();

}  // namespace nudax
