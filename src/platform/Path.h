// Paths as this system writes them: names joined by '/', a root of "/" (on Windows '\' or '/',
// and a root of a drive letter or a network share). Names are UTF-8 on every system.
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

// True when the path does not depend on the working folder ("/x"; on Windows also "C:\x", "C:/x"
// and "\\server\share").
bool IsAbsolutePath(std::string_view path);

// The form under which this system's file names are the same name: the name itself where names
// differ in case; on Windows the name in upper case without trailing dots and spaces, as Windows
// compares and stores them ("A.HTM", "a.htm." and "a.htm" name one file).
std::string NameKey(std::string_view name);

// The "file:" address of a local file as a link writes it: "file://" and the path, so that an
// absolute path gives "file:///..." (on Windows "file:///C:/...", with '/' between its names).
std::string LocalFileUrl(std::string_view path);
// The path a "file:///..." address names: what follows "file://" ("/x"; on Windows "C:/x" for
// "file:///C:/x"); target itself when it is no such address.
std::string_view PathOfFileUrl(std::string_view target);

}  // namespace nudax
