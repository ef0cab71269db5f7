// The form in which the program writes a link to a file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nudax {

// "<A HREF=\"file://" + path + "\">" + path + "</A><BR>" CR LF; an absolute path gives file:///...
// In the target a '"' is written "%22", and a '%' that two hex digits follow "%25".
std::string LinkMarkup(std::string_view path);
// Whether a file of that name exists.
using NameExistsFn = std::function<bool(const std::string&)>;
// The path a link is made to. A trailing "." is part of a name here, so it stays; only where the
// name without it exists and the name with it does not (a chooser's "name." for a file without an
// extension) does that one dot go.
std::string_view LinkedPath(std::string_view path, const NameExistsFn& exists);
// The markup of every path, in order, each as LinkedPath gives it.
std::string LinksMarkup(const std::vector<std::string>& paths, const NameExistsFn& exists);

}  // namespace nudax
