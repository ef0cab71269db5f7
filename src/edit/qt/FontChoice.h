// The font dialog of the View menu, offering fixed-pitch fonts only: the text is drawn on a grid.
#pragma once

#include <QFont>

class QWidget;

namespace nudax {

// True with *font set when the user chose one.
bool ChooseFixedPitchFont(QWidget* parent, QFont* font);

}  // namespace nudax
