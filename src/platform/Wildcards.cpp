// The names a wildcard pattern matches, built on the platform's own listing and name rules, so
// both sides of the platform layer share it.
#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace nudax {

std::vector<std::string> MatchWildcards(const std::string& pattern) {
  std::vector<std::string> paths;
  if (pattern.find('\0') != std::string::npos) return paths;
  // One listing of one folder: the folder parts are taken as written, so no pattern walks the disk.
  const auto parts = SplitPath(pattern);
  const std::string_view folder = parts.folder;
  const std::string_view name = parts.name;
  if (name.find_first_of("*?") == std::string_view::npos) {
    if (NameExists(pattern)) paths.push_back(pattern);
    return paths;
  }
  (void)ListFolder(folder.empty() ? "." : std::string(folder), [&](std::string_view entry, FileKind) {
    if (entry != "." && entry != ".." && WildcardMatch(name, entry))
      paths.push_back(std::string(folder) + std::string(entry));
  });
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace nudax
