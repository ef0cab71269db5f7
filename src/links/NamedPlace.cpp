/*
 * Finds the spot a link's '#' part leads to by scanning the page's tags in place, without building
 * a tree. FragmentOf cuts the name out of the target; FindNamedPlace then searches with the name
 * as written, and again with its decoded form only if that differs. Each search is FindExact
 * walking from one '<' to the next, while TagNames reads an opening tag's attributes and sets
 * where the walk resumes.
 */
#include "links/NamedPlace.h"

#include <cstring>
#include <string>

#include "links/LinkLookup.h"

namespace nudax {

namespace {

constexpr std::size_t npos = std::string_view::npos;

char Lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + ('a' - 'A')) : ch; }
bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f'; }
bool IsLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// Folds only the first argument, so the second must be given in lower case: "ID" matches "id", but
// nothing matches "Id".
bool SameWord(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (Lower(word[k]) != lower[k]) return false;
  return true;
}

std::size_t Find(std::string_view text, std::size_t from, std::string_view what) {
  return from >= text.size() ? npos : text.find(what, from);
}

// Reads the attributes of the tag whose name ends at `at`, up to its '>', and tells whether one
// names the place; `end` is left past the tag. Quoted values may hold '>'.
bool TagNames(std::string_view text, std::size_t at, bool isAnchor, std::string_view name, std::size_t& end) {
  bool names = false;
  std::size_t k = at;
  const std::size_t n = text.size();
  while (k < n) {
    while (k < n && (IsSpace(text[k]) || text[k] == '/')) ++k;
    if (k >= n || text[k] == '>') break;
    const std::size_t attrStart = k;
    while (k < n && !IsSpace(text[k]) && text[k] != '=' && text[k] != '>' && text[k] != '/') ++k;
    const std::string_view attr = text.substr(attrStart, k - attrStart);
    while (k < n && IsSpace(text[k])) ++k;
    // k already stands on the next attribute or the '>', so in <a hidden id=x> the loop goes on
    // with "id".
    if (k >= n || text[k] != '=') continue;  // an attribute without a value
    ++k;
    while (k < n && IsSpace(text[k])) ++k;
    std::string_view value;
    if (k < n && (text[k] == '"' || text[k] == '\'')) {
      const std::size_t close = text.find(text[k], k + 1);
      if (close == npos) break;  // a quote left open runs to the end of the text
      value = text.substr(k + 1, close - k - 1);
      k = close + 1;
    } else {
      const std::size_t valueStart = k;
      while (k < n && !IsSpace(text[k]) && text[k] != '>') ++k;
      value = text.substr(valueStart, k - valueStart);
    }
    // A name attribute counts on an <a> alone: <input name="top"> is no place for "top", while
    // id="top" is one on any tag.
    if (value == name && (SameWord(attr, "id") || (isAnchor && SameWord(attr, "name")))) names = true;
  }
  end = k < n ? k + 1 : n;
  return names;
}

std::optional<Pos> FindExact(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while (at < text.size()) {
    const void* hit = std::memchr(text.data() + at, '<', text.size() - at);
    if (!hit) break;
    const std::size_t lt = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    if (text.compare(lt, 4, "<!--") == 0) {
      const std::size_t close = Find(text, lt + 4, "-->");
      if (close == npos) break;
      at = close + 3;
      continue;
    }
    // A digit may follow the first letter, as in h1. The name of <my-tag id=x> ends at "my", and
    // "-tag" is then read as an attribute without a value.
    std::size_t k = lt + 1;
    while (k < text.size() && (IsLetter(text[k]) || (k > lt + 1 && text[k] >= '0' && text[k] <= '9'))) ++k;
    if (k == lt + 1) {  // no tag: "<" of a text, "</..." or "<!..."
      at = lt + 1;
      continue;
    }
    const bool isAnchor = SameWord(text.substr(lt + 1, k - lt - 1), "a");
    std::size_t end = k;
    if (TagNames(text, k, isAnchor, name, end)) return static_cast<Pos>(lt);
    // Resuming past the whole tag keeps a '<' inside a quoted value, as in alt="<b id=x>", from
    // being taken for a tag.
    at = end;
  }
  return std::nullopt;
}

}  // namespace

// Cuts at the first '#', so "p.htm#a#b" gives "a#b" and "p.htm#" gives an empty name, which
// FindNamedPlace answers with nothing. The view points into target's own characters.
std::optional<std::string_view> FragmentOf(std::string_view target) {
  const std::size_t hash = target.find('#');
  if (hash == npos) return std::nullopt;
  return target.substr(hash + 1);
}

std::optional<Pos> FindNamedPlace(std::string_view text, std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (const auto at = FindExact(text, name)) return at;
  const std::string decoded = PercentDecoded(name);
  if (decoded != name) return FindExact(text, decoded);
  return std::nullopt;
}

}  // namespace nudax
