// Removing Html tags: every stretch from a "<" to the first ">" after it, both included.
#pragma once

#include <string>
#include <string_view>

namespace nudax {

// Nothing else of Html is recognised; a tag may span lines. A "<" with no ">" after it ends the
// removal: it and everything after it stay, since no later "<" can have a ">" after it either.
std::string WithoutTags(std::string_view text);

}  // namespace nudax
