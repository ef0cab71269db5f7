// The search text is kept as characters (UTF-8), whatever the text it was taken from, and turned
// into the bytes of each text it is searched in: an "é" found in a UTF-8 text is the same "é" in a
// Latin-1 one.
#pragma once

#include <string>
#include <string_view>

#include "base/Encoding.h"

namespace nudax {

// The characters that bytes of a text of that encoding show. In a UTF-8 text, a byte that starts
// no character (a piece cut from a character) stands for itself as a Latin-1 character.
std::string SearchCharacters(std::string_view bytes, Encoding encoding);

// The characters as bytes of a text of that encoding; false when the encoding cannot hold one of
// them (a Latin-1 text holds U+0000 to U+00FF only), so that no text holds what is sought.
bool SearchBytes(std::string_view characters, Encoding encoding, std::string* bytes);

}  // namespace nudax
