// Paths as this system writes them: names joined by '/', a root of "/".
#pragma once

#include <string>
#include <string_view>

namespace nudax {

struct PathParts {
  std::string_view folder;  // up to and including the last separator; "" when there is none
  std::string_view name;    // what follows it
};

PathParts SplitPath(std::string_view path);

// Joins a folder and a name with exactly one separator.
std::string JoinPath(std::string_view folder, std::string_view name);

// True when name matches pattern, where '*' stands for any run of characters and '?' for any one
// character, every other character for itself. A hidden name matches only a pattern that begins
// with '.', as in a shell.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// True when the last name of the path is hidden (it begins with '.').
bool IsHiddenName(std::string_view path);

}  // namespace nudax
