// The one way text goes in at the caret, and the largest text the editor holds.
#pragma once

#include <string_view>

#include "core/Editor.h"

namespace nudax {

// The largest text the editor control holds (its lengths are signed 32-bit numbers).
inline constexpr Pos kMaxTextLength = 0x7fffffff;

// Throws std::length_error when a text of this length would not fit in the editor.
void CheckFits(Pos length);

// Inserts at the caret without replacing a selection and leaves the caret after the inserted
// text; gives where it went in. Throws std::length_error, changing nothing, when the text would
// grow past what the editor holds.
Pos InsertAtCaret(Editor& e, std::string_view text);

}  // namespace nudax
