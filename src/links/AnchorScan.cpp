#include "links/AnchorScan.h"

#include <cstring>

#include "platform/Path.h"

namespace nudax {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// ASCII only: these are Html words, and other bytes never change their meaning by case.
char Lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + ('a' - 'A')) : ch; }

bool MatchesAt(std::string_view text, std::size_t pos, std::string_view lowerWord) {
  if (text.size() - pos < lowerWord.size()) return false;
  for (std::size_t k = 0; k < lowerWord.size(); ++k)
    if (Lower(text[pos + k]) != lowerWord[k]) return false;
  return true;
}

std::size_t FindByte(std::string_view text, std::size_t pos, char byte) {
  if (pos >= text.size()) return npos;
  const void* hit = std::memchr(text.data() + pos, byte, text.size() - pos);
  return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : npos;
}

// Each finder looks for a word that begins with a byte memchr can find ('<' or '"'), or, for
// "HREF", tests bytes one by one.
std::size_t FindWordAfterLt(std::string_view text, std::size_t pos, std::string_view lowerWord) {
  for (std::size_t at = FindByte(text, pos, '<'); at != npos; at = FindByte(text, at + 1, '<'))
    if (MatchesAt(text, at, lowerWord)) return at;
  return npos;
}

std::size_t FindOpening(std::string_view text, std::size_t pos) { return FindWordAfterLt(text, pos, "<a"); }
std::size_t FindClosing(std::string_view text, std::size_t pos) { return FindWordAfterLt(text, pos, "</a>"); }
std::size_t FindQuote(std::string_view text, std::size_t pos) { return FindByte(text, pos, '"'); }

std::size_t FindHref(std::string_view text, std::size_t pos) {
  for (std::size_t at = pos; at < text.size(); ++at)
    if (Lower(text[at]) == 'h' && MatchesAt(text, at, "href")) return at;
  return npos;
}

bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

std::size_t AnchorScan::Forward::At(std::string_view text, std::size_t pos) {
  // Nothing lies between the last position asked and the match found then, so a later position up
  // to that match has the same answer (npos, "none", is past every position).
  if (known_ && pos >= asked_ && pos <= found_) return found_;
  asked_ = pos;
  found_ = find_(text, pos);
  known_ = true;
  return found_;
}

AnchorScan::AnchorScan(std::string_view text, Pos from)
    : text_(text),
      from_(from < 0 ? 0 : static_cast<std::size_t>(from)),
      opening_(FindOpening),
      closing_(FindClosing),
      href_(FindHref),
      quote1_(FindQuote),
      quote2_(FindQuote) {}

std::optional<Anchor> AnchorScan::Next() {
  while (!ended_) {
    const std::size_t open = opening_.At(text_, from_);
    const std::size_t close = open == npos ? npos : closing_.At(text_, open);
    if (close == npos) {
      ended_ = true;
      break;
    }
    from_ = open + 1;
    // The span ends with the closing's "<", which is neither a quote nor a letter of "HREF", so a
    // match that starts before it lies wholly inside the span.
    const std::size_t h = href_.At(text_, open);
    if (h >= close) continue;
    const std::size_t q1 = quote1_.At(text_, h);
    if (q1 >= close) continue;
    const std::size_t q2 = quote2_.At(text_, q1 + 1);
    if (q2 >= close) continue;
    std::string_view target = text_.substr(q1 + 1, q2 - q1 - 1);
    target = PathOfFileUrl(target);
    return Anchor{static_cast<Pos>(open), static_cast<Pos>(close), target};
  }
  return std::nullopt;
}

bool IsWebTarget(std::string_view target) {
  // scheme = letter *( letter / digit / "+" / "-" / "." ) ":"
  if (target.empty() || !IsAsciiLetter(target[0])) return false;
  std::size_t k = 1;
  while (k < target.size() && (IsAsciiLetter(target[k]) || IsAsciiDigit(target[k]) || target[k] == '+' ||
                               target[k] == '-' || target[k] == '.'))
    ++k;
  if (k == target.size() || target[k] != ':' || k < 2) return false;
  return !MatchesAt(target, 0, "file:");
}

}  // namespace nudax
