#include "platform/Path.h"

namespace nudax {

PathParts SplitPath(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

bool IsHiddenName(std::string_view path) {
  const std::string_view name = SplitPath(path).name;
  return !name.empty() && name.front() == '.';
}

}  // namespace nudax
