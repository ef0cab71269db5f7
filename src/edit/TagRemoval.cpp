/*
 * Copies the stretches between tags into a new string in one pass.
 */
#include "edit/TagRemoval.h"

namespace nudax {

std::string WithoutTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t kept = 0;  // the text before kept has been handled
  while (kept < text.size()) {
    const std::size_t open = text.find('<', kept);
    // In "a<b>c<d" the first round appends "a" and sets kept to 4; the second finds no ">", so
    // "c<d" is appended whole.
    const std::size_t close = open == std::string_view::npos ? open : text.find('>', open);
    if (close == std::string_view::npos) break;
    out.append(text, kept, open - kept);
    kept = close + 1;
  }
  out.append(text, kept);
  return out;
}

}  // namespace nudax
