// The largest text the editor holds, and the check every text that goes in passes.
#pragma once

#include "base/Pos.h"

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

}  // namespace nudax
