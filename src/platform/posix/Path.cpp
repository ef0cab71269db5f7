/*
 * Splits, joins and matches paths purely as text, without asking the file system, with '/' as the
 * only separator.
 */
#include "platform/Path.h"

namespace nudax {

PathParts SplitPath(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  // The slash stays with the folder, so "/x" gives "/" and "x". Both parts are views into the
  // caller's text.
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // A leading dot must be matched by a literal dot: "*" passes over ".git", ".*" finds it.
  if (!name.empty() && name.front() == '.' && (pattern.empty() || pattern.front() != '.')) return false;
  // Greedy with one step back to the last '*': linear in practice, never exponential.
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Let the last '*' take one more character and retry: "*ab" on "aab" fails at the second
      // 'a', then matches from there.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool IsHiddenName(std::string_view path) {
  const std::string_view name = SplitPath(path).name;
  return !name.empty() && name.front() == '.';
}

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string NameKey(std::string_view name) { return std::string(name); }

std::string LocalFileUrl(std::string_view path) { return "file://" + std::string(path); }

std::string_view PathOfFileUrl(std::string_view target) {
  // Cutting 7 characters keeps the path's own slash; percent escapes stay encoded, and other
  // targets come back unchanged.
  return target.starts_with("file:///") ? target.substr(7) : target;
}

}  // namespace nudax
