/*
 * Finds the markup in a stretch of Html bytes in one pass from left to right and appends it to the
 * caller's vector as coloured runs. Run skips plain text and tells entities, comments and tags
 * apart; the helpers for tags, values and script text take a position and return the one where
 * scanning goes on. Add turns these positions into offsets in the whole text and decides whether a
 * run is dropped, merged or stored. A separate test tells from a text's name or first bytes
 * whether it is Html at all.
 */
#include "links/HtmlScan.h"

#include <cstring>

namespace nudax {

namespace {

// These tests know ASCII only, so the bytes of a multi-byte UTF-8 character pass unchanged and
// never count as letters, digits or spaces.
char Lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + ('a' - 'A')) : ch; }
bool IsLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsHex(char ch) { return IsDigit(ch) || (Lower(ch) >= 'a' && Lower(ch) <= 'f'); }
bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f'; }

// Only the text is lowered, so lowerWord must already be in lower case. The position must not
// exceed text.size(), or the unsigned subtraction wraps round and the length test passes.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view lowerWord) {
  if (text.size() - at < lowerWord.size()) return false;
  for (std::size_t k = 0; k < lowerWord.size(); ++k)
    if (Lower(text[at + k]) != lowerWord[k]) return false;
  return true;
}

// The longest entity name a reader meets is far shorter; a longer run is no entity.
constexpr std::size_t kLongestEntity = 32;

// The end of the character entity "&...;" at `at`, or 0 when there is none.
std::size_t EntityEnd(std::string_view b, std::size_t at) {
  std::size_t k = at + 1;
  // The limit counts from the '&', so an entity takes at most 32 bytes with its ';'. In "&#x41;"
  // the digits start at 3 and stop at 5, where the ';' gives the end 6.
  const std::size_t limit = std::min(b.size(), at + kLongestEntity);
  if (k < limit && b[k] == '#') {
    ++k;
    const bool hex = k < limit && (b[k] == 'x' || b[k] == 'X');
    if (hex) ++k;
    const std::size_t digits = k;
    while (k < limit && (hex ? IsHex(b[k]) : IsDigit(b[k]))) ++k;
    if (k == digits) return 0;
  } else {
    if (k >= limit || !IsLetter(b[k])) return 0;
    while (k < limit && (IsLetter(b[k]) || IsDigit(b[k]))) ++k;
  }
  return k < limit && b[k] == ';' ? k + 1 : 0;
}

class Scanner {
 public:
  Scanner(std::string_view b, Pos offset, Pos from, std::vector<InkRun>* out)
      : b_(b), offset_(offset), from_(from), out_(out) {}

  void Run() {
    std::size_t i = 0;
    while (i < b_.size()) {
      // Plain text up to the next '<' or '&'.
      std::size_t next = i;
      while (next < b_.size() && b_[next] != '<' && b_[next] != '&') ++next;
      if (next >= b_.size()) return;
      i = next;
      if (b_[i] == '&') {
        const std::size_t end = EntityEnd(b_, i);
        if (end) Add(i, end, TextInk::Entity);
        // Without an entity only the '&' is passed, so a '<' right after it is still seen.
        i = end ? end : i + 1;
        continue;
      }
      // Tested before the tags, since '!' opens a tag too and a '>' inside the comment would then
      // end it.
      if (b_.substr(i, 4) == "<!--") {
        const std::size_t close = b_.find("-->", i + 4);
        const std::size_t end = close == std::string_view::npos ? b_.size() : close + 3;
        Add(i, end, TextInk::Comment);
        i = end;
        continue;
      }
      // A '<' as the very last byte gets '\0' here and so counts as text.
      const char after = i + 1 < b_.size() ? b_[i + 1] : '\0';
      if (!(IsLetter(after) || after == '/' || after == '!' || after == '?')) {
        ++i;  // a '<' in the words, as in "a < b"
        continue;
      }
      i = Tag(i);
    }
  }

 private:
  // A tag from its '<': the name and the brackets in the tag's colour, then its attributes.
  std::size_t Tag(std::size_t i) {
    std::size_t k = i + 1;
    if (k < b_.size() && (b_[k] == '/' || b_[k] == '!' || b_[k] == '?')) ++k;
    const std::size_t name = k;
    while (k < b_.size() && !IsSpace(b_[k]) && b_[k] != '>' && b_[k] != '/' && b_[k] != '<') ++k;
    const std::string_view tagName = b_.substr(name, k - name);
    // The run starts at the '<' and takes in a '/', '!' or '?' before the name, so "</b" is one
    // run.
    Add(i, k, TextInk::Tag);
    while (k < b_.size()) {
      const char ch = b_[k];
      if (IsSpace(ch)) {
        ++k;
      } else if (ch == '>') {
        Add(k, k + 1, TextInk::Tag);
        ++k;
        // Script and style hold code, whose '<' and '&' are no markup, up to their end tag.
        if (b_[i + 1] != '/' && (EqualsNoCase(tagName, "script") || EqualsNoCase(tagName, "style")))
          return RawText(k, tagName);
        return k;
      } else if (ch == '/' || ch == '?') {
        Add(k, k + 1, TextInk::Tag);
        ++k;
      } else if (ch == '=') {
        // The '=' itself gets no colour; white space may stand between it and the value.
        ++k;
        while (k < b_.size() && IsSpace(b_[k])) ++k;
        k = Value(k);
      } else if (ch == '<') {
        return k;  // a tag left open: the next one begins here
      } else {
        const std::size_t start = k;
        while (k < b_.size() && !IsSpace(b_[k]) && b_[k] != '>' && b_[k] != '=' && b_[k] != '/' && b_[k] != '<') ++k;
        if (k == start) ++k;
        Add(start, k, TextInk::AttributeName);
      }
    }
    return k;
  }

  std::size_t Value(std::size_t k) {
    if (k >= b_.size()) return k;
    const char quote = b_[k];
    // A quoted value ends only at the same quote, so a '>' or '<' inside it does not end the tag.
    // With no closing quote it takes the rest of the bytes.
    if (quote == '"' || quote == '\'') {
      const std::size_t close = b_.find(quote, k + 1);
      const std::size_t end = close == std::string_view::npos ? b_.size() : close + 1;
      Add(k, end, TextInk::AttributeValue);
      return end;
    }
    // A '/' belongs to an unquoted value, so a/b.html stays whole. For "x=>" the value is empty,
    // Add drops it, and Tag's loop meets the '>' next.
    const std::size_t start = k;
    while (k < b_.size() && !IsSpace(b_[k]) && b_[k] != '>') ++k;
    Add(start, k, TextInk::AttributeValue);
    return k;
  }

  // Returns the position of the end tag's '<', not the one behind it, so that Run colours the end
  // tag like any other. Other "</" in the code are passed over; with no end tag the rest of the
  // bytes is code.
  std::size_t RawText(std::size_t k, std::string_view tagName) {
    for (std::size_t at = b_.find("</", k); at != std::string_view::npos; at = b_.find("</", at + 2))
      if (StartsWithNoCase(b_, at + 2, EqualsNoCase(tagName, "script") ? "script" : "style")) return at;
    return b_.size();
  }

  static bool EqualsNoCase(std::string_view a, std::string_view lowerWord) {
    return a.size() == lowerWord.size() && StartsWithNoCase(a, 0, lowerWord);
  }

  void Add(std::size_t a, std::size_t e, TextInk ink) {
    if (e <= a) return;
    const Pos start = offset_ + static_cast<Pos>(a), end = offset_ + static_cast<Pos>(e);
    // A run that straddles from_ is kept whole. With an offset of 100 and from_ at 102, "<b>"
    // arrives as 100 to 102, which is dropped, and 102 to 103, which is kept.
    if (end <= from_) return;
    // Touching runs of one ink become one, so the name and the '>' of "<b>" end up as a single
    // run.
    if (!out_->empty() && out_->back().ink == ink && out_->back().end == start) {
      out_->back().end = end;
      return;
    }
    out_->push_back({start, end, ink});
  }

  std::string_view b_;
  Pos offset_, from_;
  std::vector<InkRun>* out_;
};

bool EndsWithNoCase(std::string_view s, std::string_view lowerSuffix) {
  return s.size() >= lowerSuffix.size() && StartsWithNoCase(s, s.size() - lowerSuffix.size(), lowerSuffix);
}

}  // namespace

// The vector is not cleared: a last run already in it grows when this scan starts with the same
// ink right where it ends.
void ScanHtml(std::string_view bytes, Pos offset, Pos from, std::vector<InkRun>* out) {
  Scanner(bytes, offset, from, out).Run();
}

bool IsHtmlText(std::string_view name, std::string_view firstBytes) {
  if (EndsWithNoCase(name, ".htm") || EndsWithNoCase(name, ".html")) return true;
  std::size_t k = firstBytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (k < firstBytes.size() && IsSpace(firstBytes[k])) ++k;
  // After nothing but white space k equals the size, which the length test turns into false.
  return StartsWithNoCase(firstBytes, k, "<!doctype html") || StartsWithNoCase(firstBytes, k, "<html");
}

}  // namespace nudax
