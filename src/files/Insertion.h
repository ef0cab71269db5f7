// The one way text goes in at the caret.
#pragma once

#include <string_view>

#include "text/view/Editor.h"

namespace nudax {

// Inserts at the caret without replacing a selection and leaves the caret after the inserted
// text; gives where it went in. Throws std::runtime_error, changing nothing, when the text would
// grow past what the editor holds.
Pos InsertAtCaret(Editor& e, std::string_view text);

}  // namespace nudax
