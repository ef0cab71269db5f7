// The symbols the view draws for control characters, and the same for a screen reader, whose
// strings end at a NUL: one UTF-16 unit for one, so that character offsets stay as they are.
#pragma once

#include <QString>

namespace nudax {

// The control picture the view draws for a C0 control character or DEL (U+2400 to U+2421); 0 for
// any other character, a C1 control among them, which the view draws as its hex digits in a box.
char32_t ControlPicture(char32_t cp);

// The text with each control character that the view draws as a symbol replaced by it; TAB, CR and
// LF stay, since they are the text's own spacing and line ends.
QString WithControlPictures(QString text);

}  // namespace nudax
