// The one way text goes in at the caret, and the largest text the editor holds.
#pragma once

#include <string_view>

#include "text/view/Editor.h"

namespace nudax {

// The largest text the editor control addresses (its positions are 64-bit numbers); what it can
// hold at a given moment is bounded by the memory free then (LargestTextToHold).
inline constexpr Pos kMaxTextLength = Pos{1} << 62;

// The largest text that can be read and shown now: what the memory free holds with room for the
// control's line index and layout, never more than kMaxTextLength.
Pos LargestTextToHold();

// Throws std::runtime_error (not std::length_error, which says memory ran out) when a text of this length would not fit
// in the editor.
void CheckFits(Pos length);

// Inserts at the caret without replacing a selection and leaves the caret after the inserted
// text; gives where it went in. Throws std::runtime_error, changing nothing, when the text would
// grow past what the editor holds.
Pos InsertAtCaret(Editor& e, std::string_view text);

}  // namespace nudax
