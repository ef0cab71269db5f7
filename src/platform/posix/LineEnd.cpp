/*
 * Supplies the line ending for POSIX systems, a lone newline.
 */
#include "platform/LineEnd.h"

namespace nudax {

std::string_view PlatformLineEnd() { return "\n"; }

}  // namespace nudax
