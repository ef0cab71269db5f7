// Bytes to display text and back: valid UTF-8 is shown as UTF-8, anything else as Latin-1.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/Utf8.h"

namespace nudax {

QString ToDisplay(std::string_view bytes);
// Text typed or pasted by the user, as the bytes of a text shown as UTF-8 or as Latin-1.
std::string FromDisplay(const QString& text, bool utf8);

}  // namespace nudax
