/*
 * Rewrites a link path in one pass over its segments, stacking those that stay, and puts the part
 * from the first '#' or '?' back unchanged.
 */
#include "links/LinkPath.h"

#include <vector>

namespace nudax {

std::string ResolvedLinkPath(std::string_view path) {
  const std::size_t cut = path.find_first_of("#?");
  const std::string_view rest = cut == std::string_view::npos ? std::string_view() : path.substr(cut);
  const std::string_view body = path.substr(0, cut == std::string_view::npos ? path.size() : cut);
  const bool absolute = !body.empty() && body.front() == '/';
  std::vector<std::string_view> kept;
  bool folder = false;  // the path names a folder: it ends in '/', "." or ".."
  // The bound includes body.size(), so that the empty segment after a final '/' is seen and marks
  // a folder.
  for (std::size_t at = 0; at <= body.size();) {
    std::size_t end = body.find('/', at);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view segment = body.substr(at, end - at);
    const bool last = end == body.size();
    if (segment == ".") {
      folder = last;
    } else if (segment == "..") {
      // So /a/b/../c gives /a/c, /../a gives /a, and ../../a stays whole.
      if (!kept.empty() && kept.back() != "..")
        kept.pop_back();
      else if (!absolute)
        kept.push_back(segment);
      folder = last;
    } else if (!segment.empty()) {
      kept.push_back(segment);
      folder = false;
    } else {
      folder = last && !kept.empty();
    }
    at = end + 1;
  }
  std::string out;
  out.reserve(path.size());
  if (absolute) out += '/';
  for (std::size_t k = 0; k < kept.size(); ++k) {
    if (k > 0) out += '/';
    out += kept[k];
  }
  // Without the test on kept, /.. would come out as // instead of /.
  if (folder && !kept.empty()) out += '/';
  out += rest;
  return out;
}

}  // namespace nudax
