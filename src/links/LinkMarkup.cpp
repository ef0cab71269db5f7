#include "links/LinkMarkup.h"

namespace nudax {

namespace {

bool IsHexDigit(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }

// The path as a link's target, so that the scan reads the same name back: a '"' would end the
// target early and a '%' before two hex digits would be read as an escape, so those two are
// escaped; every other byte stands as it is.
void AppendTarget(std::string_view path, std::string* out) {
  for (std::size_t k = 0; k < path.size(); ++k) {
    if (path[k] == '"')
      *out += "%22";
    else if (path[k] == '%' && k + 2 < path.size() && IsHexDigit(path[k + 1]) && IsHexDigit(path[k + 2]))
      *out += "%25";
    else
      *out += path[k];
  }
}

}  // namespace

std::string LinkMarkup(std::string_view path) {
  std::string s;
  s.reserve(2 * path.size() + 32);
  s += "<A HREF=\"file://";
  AppendTarget(path, &s);
  s += "\">";
  s += path;
  s += "</A><BR>\r\n";
  return s;
}

std::string_view LinkedPath(std::string_view path, const NameExistsFn& exists) {
  // A lone "." is returned whole here, so `without` is never empty when its last character is
  // read.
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
