// The line end of this platform's own text files.
#pragma once

#include <string_view>

namespace nudax {

// What Enter types in a text that has no line end yet: LF here, CR LF where that is the custom.
std::string_view PlatformLineEnd();

}  // namespace nudax
