/*
 * Swaps control characters for their symbols in place by adding the code to U+2400, so ESC (0x1B)
 * becomes U+241B and the length stays the same.
 */
#include "text/qt/ControlPictures.h"

namespace nudax {

char32_t ControlPicture(char32_t cp) {
  if (cp < 0x20) return 0x2400 + cp;
  if (cp == 0x7F) return 0x2421;
  return 0;
}

QString WithControlPictures(QString text) {
  for (QChar& ch : text) {
    const char16_t u = ch.unicode();
    if (u == '\t' || u == '\r' || u == '\n') continue;
    if (const char32_t picture = ControlPicture(u)) ch = QChar(static_cast<char16_t>(picture));
  }
  return text;
}

}  // namespace nudax
