/*
 * Runs Qt's modal font dialog, starting from the caller's font, which a cancel leaves untouched.
 */
#include "edit/qt/FontChoice.h"

#include <QFontDialog>

namespace nudax {

bool ChooseFixedPitchFont(QWidget* parent, QFont* font) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, *font, parent, QString(), QFontDialog::MonospacedFonts);
  if (ok) *font = chosen;
  return ok;
}

}  // namespace nudax
