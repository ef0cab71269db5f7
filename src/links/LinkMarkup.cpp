#include "links/LinkMarkup.h"

namespace nudax {

std::string LinkMarkup(std::string_view path) {
  std::string s;
  s.reserve(2 * path.size() + 32);
  s += "<A HREF=\"file://";
  s += path;
  s += "\">";
  s += path;
  s += "</A><BR>\r\n";
  return s;
}

std::string_view WithoutTrailingDot(std::string_view path) {
  if (!path.empty() && path.back() == '.') path.remove_suffix(1);
  return path;
}

std::string LinksMarkup(const std::vector<std::string>& paths) {
  std::string markup;
  for (const auto& path : paths) markup += LinkMarkup(WithoutTrailingDot(path));
  return markup;
}

}  // namespace nudax
