// The form in which the program writes a link to a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nudax {

// "<A HREF=\"file://" + path + "\">" + path + "</A><BR>" CR LF; an absolute path gives file:///...
std::string LinkMarkup(std::string_view path);
// A path that ends in "." loses that one dot before it becomes a link.
std::string_view WithoutTrailingDot(std::string_view path);
// The markup of every path, in order, each without its trailing dot.
std::string LinksMarkup(const std::vector<std::string>& paths);

}  // namespace nudax
