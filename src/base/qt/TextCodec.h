// The one conversion between a text's bytes and the characters shown for them, for the control,
// the window, its dialogs and the printer: a text is shown as UTF-8 or byte for byte as Latin-1,
// and what the user types, pastes or enters becomes bytes of the text's encoding or is refused,
// so that nothing is ever stored as "?".
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "base/Encoding.h"

namespace nudax {

// Bytes as a text of that encoding shows them. In a UTF-8 text the bytes are whole characters.
QString DecodeText(std::string_view bytes, Encoding encoding);

// A text as the bytes of that encoding; false, with bytes left empty, when it holds a character
// the encoding cannot hold (a Latin-1 text holds U+0000 to U+00FF only).
bool EncodeText(const QString& text, Encoding encoding, std::string* bytes);

// The encoding bytes are shown in on their own: UTF-8 when they are valid UTF-8, else Latin-1.
Encoding EncodingOfBytes(std::string_view bytes);

// Bytes shown on their own, in the encoding they have: the program's messages, titles and labels,
// which name files and quote texts in whatever bytes they hold.
QString ToDisplay(std::string_view bytes);

}  // namespace nudax
