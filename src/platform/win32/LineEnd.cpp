#include "platform/LineEnd.h"

namespace nudax {

// Windows' own text files end their lines in CR LF.
std::string_view PlatformLineEnd() { return "\r\n"; }

}  // namespace nudax
