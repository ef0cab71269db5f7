// The one name of a file: symbolic links followed, "." and ".." taken out, the path made full.
#pragma once

#include <string>

namespace nudax {

// "" when the path names nothing.
std::string CanonicalPath(const std::string& path);

}  // namespace nudax
