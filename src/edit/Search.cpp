#include "edit/Search.h"

#include <string.h>

#include "base/Utf8.h"

namespace nudax {

namespace {

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// True when a UTF-8 character begins at text[at], so that a match starting there covers whole characters.
bool IsUnitStart(std::string_view text, std::size_t at) {
  if (at >= text.size() || !IsUtf8Continuation(text[at])) return true;
  for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
    if (IsUtf8Continuation(text[at - back])) continue;
    // The character before: a byte that starts no valid one counts as one of its own.
    char32_t cp;
    const std::size_t len = DecodeUtf8(text, at - back, cp);
    return (len == 0 ? 1 : len) <= back;
  }
  return true;
}

}  // namespace

Searcher::Searcher(std::string_view what, MatchCase matchCase, Encoding encoding)
    : matchCase_(matchCase), encoding_(encoding) {
  if (matchCase == MatchCase::Yes) {
    what_ = what;
    return;
  }
  what_.resize(what.size());
  for (std::size_t i = 0; i < what.size();) {
    const std::size_t len = UnitLength(what, i, encoding);
    FoldUnit(what, i, len, encoding, &what_[i]);
    i += len;
  }
  // Knuth-Morris-Pratt: a mismatch never moves back in the text, so the search stays linear.
  fail_.assign(what_.size(), 0);
  for (std::size_t i = 1, k = 0; i < what_.size(); ++i) {
    while (k > 0 && what_[i] != what_[k]) k = fail_[k - 1];
    if (what_[i] == what_[k]) ++k;
    fail_[i] = k;
  }
}

Pos Searcher::Next(std::string_view text, Pos from) const {
  if (what_.empty() || from < 0 || from >= static_cast<Pos>(text.size())) return kNotFound;
  const auto start = static_cast<std::size_t>(from);
  if (matchCase_ == MatchCase::No) return NextFolded(text, start);
  const void* hit = memmem(text.data() + start, text.size() - start, what_.data(), what_.size());
  return hit ? static_cast<Pos>(static_cast<const char*>(hit) - text.data()) : kNotFound;
}

Pos Searcher::NextFolded(std::string_view text, std::size_t from) const {
  const unsigned char* s = Bytes(text);
  const unsigned char* fold = FoldTable(encoding_);
  const std::size_t n = text.size(), m = what_.size();
  const bool latin1 = encoding_ == Encoding::Latin1;
  const auto first = static_cast<unsigned char>(what_[0]);
  // A folded character keeps its length, so an ASCII first byte can only match an ASCII byte,
  // and the byte table alone tells where a match can begin.
  const bool skipByByte = latin1 || first < 0x80;
  std::size_t state = 0;
  char unit[4];
  for (std::size_t i = from; i < n;) {
    if (state == 0 && skipByByte) {
      while (i < n && fold[s[i]] != first) ++i;
      if (i == n) break;
    }
    const std::size_t len = (latin1 || s[i] < 0x80) ? 1 : UnitLength(text, i, encoding_);
    if (len == 1) unit[0] = static_cast<char>(fold[s[i]]);
    else FoldUnit(text, i, len, encoding_, unit);
    for (std::size_t k = 0; k < len; ++k) {
      while (state > 0 && what_[state] != unit[k]) state = fail_[state - 1];
      if (what_[state] == unit[k]) ++state;
      if (state == m) {
        const std::size_t begin = i + k + 1 - m;
        if (k + 1 == len && (latin1 || IsUnitStart(text, begin))) return static_cast<Pos>(begin);
        state = fail_[state - 1];
      }
    }
    i += len;
  }
  return kNotFound;
}

}  // namespace nudax
