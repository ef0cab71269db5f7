// The one spelling of the file a link leads to, so that the title, the lists and the visited
// marks agree however the link was written.
#pragma once

#include <string>
#include <string_view>

namespace nudax {

// A joined link path resolved as a browser resolves an address: "." and ".." segments removed
// (RFC 3986, section 5.2.4) and runs of '/' folded into one, in the part before any "#..." or
// "?...", which stays as written. A ".." at the root stays there; one that leads above a relative
// path's start is kept, since the working folder it starts from is not known.
std::string ResolvedLinkPath(std::string_view path);

}  // namespace nudax
