// The files named on the command line, taken as the bytes the system gave, never through a text
// conversion, so that a name that is not valid UTF-8 still names its file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nudax {

// The arguments after the program's name that are no options ("--" ends the options; "-" alone is
// a name), each made a full path against the working folder (which ends in '/'), in their order.
std::vector<std::string> CommandLineFiles(const std::vector<std::string>& args, std::string_view workingFolder);

}  // namespace nudax
