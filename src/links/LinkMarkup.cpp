#include "links/LinkMarkup.h"

#include "platform/Path.h"

namespace nudax {

std::string LinkMarkup(std::string_view path) {
  std::string s;
  s.reserve(2 * path.size() + 32);
  s += "<A HREF=\"";
  s += LocalFileUrl(path);
  s += "\">";
  s += path;
  s += "</A><BR>\r\n";
  return s;
}

std::string_view LinkedPath(std::string_view path, const NameExistsFn& exists) {
  if (path.size() < 2 || path.back() != '.') return path;
  const std::string_view without = path.substr(0, path.size() - 1);
  if (without.back() == '/') return path;  // "dir/." names the folder itself
  if (exists(std::string(path)) || !exists(std::string(without))) return path;
  return without;
}

std::string LinksMarkup(const std::vector<std::string>& paths, const NameExistsFn& exists) {
  std::string markup;
  for (const auto& path : paths) markup += LinkMarkup(LinkedPath(path, exists));
  return markup;
}

}  // namespace nudax
