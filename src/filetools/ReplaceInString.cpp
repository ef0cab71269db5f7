/*
 * Builds the result in a separate string and assigns it to the caller's text only once it is
 * complete, so a failure halfway leaves that text unchanged.
 */
#include "filetools/ReplaceInString.h"

#include <stdexcept>

#include "core/Report.h"

namespace nudax {

std::string ReplacedEverywhere(std::string_view text, std::string_view find, std::string_view replacement) {
  // An empty find matches without moving from forward, so the loop below would never end.
  if (find.empty()) throw std::invalid_argument("The text to replace is empty");
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    out.append(text, from, at - from);
    out.append(replacement);
    from = at + find.size();
  }
  if (from == 0) return std::string(text);
  out.append(text, from);
  return out;
}

bool ReplaceInString(Context& c, std::string& text, std::string_view find, std::string_view replacement) {
  bool ok = false;
  Guarded(c, kSiteReplaceInString, [&] {
    text = ReplacedEverywhere(text, find, replacement);
    ok = true;
  });
  return ok;
}

}  // namespace nudax
