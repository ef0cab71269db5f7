// Replacing every occurrence of a string, searching on after each inserted replacement.
#pragma once

#include <string>
#include <string_view>

#include "core/Context.h"

namespace nudax {

// Each occurrence of find, left to right, replaced once; the search never looks into a replacement.
// Throws std::invalid_argument for an empty find.
std::string ReplacedEverywhere(std::string_view text, std::string_view find, std::string_view replacement);

// The same in place; false with "Error(2): ..." shown when it fails, text then unchanged.
bool ReplaceInString(Context& c, std::string& text, std::string_view find, std::string_view replacement);

}  // namespace nudax
