#include "edit/Search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

// The bytes of texts from the most common to the least, roughly, for prose and code; a byte not
// listed is rarer than all of these. UTF-8 lead bytes repeat with every character of a script.
constexpr std::string_view kByCommonness =
    " etaoinsrhldcumfpgwybvkxjqz\xC3\xD0\xD1\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xCE\xCF\xD7\xD8\xD9\n"
    "ETAOINSRHLDCUMFPGWYBVKXJQZ.,0123456789;:_-()\"'/=<>{}[]*#!?+&%$@\\|^`~\t\r";

constexpr std::array<unsigned char, 256> CommonnessTable() {
  std::array<unsigned char, 256> rank{};  // 0: rarer than any listed byte
  for (std::size_t i = 0; i < kByCommonness.size(); ++i)
    rank[static_cast<unsigned char>(kByCommonness[i])] = static_cast<unsigned char>(kByCommonness.size() - i);
  return rank;
}
constexpr std::array<unsigned char, 256> kCommonness = CommonnessTable();

std::uint64_t Load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

Searcher::Searcher(std::string_view what, MatchCase matchCase, Encoding encoding)
    : matchCase_(matchCase), encoding_(encoding) {
  if (matchCase == MatchCase::Yes) {
    what_ = what;
    ChooseRareBytes();
    return;
  }
  what_.resize(what.size());
  for (std::size_t i = 0; i < what.size();) {
    const std::size_t len = UnitLength(what, i, encoding);
    FoldUnit(what, i, len, encoding, &what_[i]);
    i += len;
  }
  asciiFolded_ = std::all_of(what_.begin(), what_.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
  if (asciiFolded_) ChooseRareBytes();
  // Knuth-Morris-Pratt: a mismatch never moves back in the text, so the search stays linear.
  fail_.assign(what_.size(), 0);
  for (std::size_t i = 1, k = 0; i < what_.size(); ++i) {
    while (k > 0 && what_[i] != what_[k]) k = fail_[k - 1];
    if (what_[i] == what_[k]) ++k;
    fail_[i] = k;
  }
}

// The two places whose bytes are rarest: the scan looks for both at once, and a text seldom holds
// both where a match would put them.
void Searcher::ChooseRareBytes() {
  auto rank = [&](std::size_t i) { return kCommonness[static_cast<unsigned char>(what_[i])]; };
  for (std::size_t i = 1; i < what_.size(); ++i) {
    if (rank(i) < rank(rare_)) {
      rarer_ = rare_;
      rare_ = i;
    } else if (rarer_ == rare_ || rank(i) < rank(rarer_)) {
      rarer_ = i;
    }
  }
}

Pos Searcher::Next(std::string_view text, Pos from) const {
  if (what_.empty() || from < 0 || from >= static_cast<Pos>(text.size())) return kNotFound;
  const auto start = static_cast<std::size_t>(from);
  if (matchCase_ == MatchCase::No) return NextFolded(text, start);
  return NextExact(text, start);
}

namespace {

// The two rarest places of the searched string and their bytes; `low` is 0x20 at a place that
// holds a folded ASCII letter (a byte with it set matches either case), 0 elsewhere.
struct RarePair {
  std::size_t a, b;
  unsigned char ca, cb, lowA = 0, lowB = 0;
};

// The first start in [from, last] whose two rare places hold their bytes and where wholeAt(start)
// holds, or kNotFound. Eight starts at a time: a zero byte of x is a start that holds both bytes.
// (x - ones) & ~x & highs flags every zero byte, and may flag a byte beside one too, which the
// check rejects; no start before the first flag can match. The words read stay inside the text:
// p + 7 + max(a, b) < n.
template <typename WholeAt>
Pos ScanRarePair(const char* s, std::size_t from, std::size_t last, const RarePair& r, WholeAt wholeAt) {
  auto matchAt = [&](std::size_t p) {
    return (static_cast<unsigned char>(s[p + r.a]) | r.lowA) == r.ca &&
           (static_cast<unsigned char>(s[p + r.b]) | r.lowB) == r.cb && wholeAt(p);
  };
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  const std::uint64_t wa = kOnes * r.ca, wb = kOnes * r.cb, ma = kOnes * r.lowA, mb = kOnes * r.lowB;
  std::size_t p = from;
  while (p + 8 <= last + 1) {
    const std::uint64_t x = ((Load8(s + p + r.a) | ma) ^ wa) | ((Load8(s + p + r.b) | mb) ^ wb);
    const std::uint64_t flags = (x - kOnes) & ~x & kHighs;
    if (flags == 0) {
      p += 8;
      continue;
    }
    const int first = std::endian::native == std::endian::little ? std::countr_zero(flags) : std::countl_zero(flags);
    p += std::size_t(first / 8);
    if (matchAt(p)) return static_cast<Pos>(p);
    ++p;
  }
  for (; p <= last; ++p)
    if (matchAt(p)) return static_cast<Pos>(p);
  return kNotFound;
}

}  // namespace

// A prepared scan instead of memmem, whose set-up for each call would cost more than the search
// itself where matches stand a line apart: eight starts at a time are tested for the two rarest
// bytes, and only the starts that hold both are compared whole.
Pos Searcher::NextExact(std::string_view text, std::size_t from) const {
  const char* s = text.data();
  const std::size_t n = text.size(), m = what_.size();
  if (m > n - from) return kNotFound;
  if (m == 1) {
    const void* hit = std::memchr(s + from, what_[0], n - from);
    return hit ? static_cast<Pos>(static_cast<const char*>(hit) - s) : kNotFound;
  }
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(what_[i]); };
  const RarePair pair{.a = rare_, .b = rarer_, .ca = byte(rare_), .cb = byte(rarer_)};
  return ScanRarePair(s, from, n - m, pair, [&](std::size_t p) { return std::memcmp(s + p, what_.data(), m) == 0; });
}

// An ASCII text folded: its letters match either case, which for an ASCII letter is the same as
// its byte with 0x20 set, so the two rarest places are tested eight starts at a time as in
// NextExact, and each start that holds both is compared whole through the fold table. A match of
// ASCII bytes begins and ends at whole characters in both encodings.
Pos Searcher::NextAsciiFolded(std::string_view text, std::size_t from) const {
  const unsigned char* s = Bytes(text);
  const unsigned char* fold = FoldTable(encoding_);
  const std::size_t n = text.size(), m = what_.size();
  if (m > n - from) return kNotFound;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(what_[i]); };
  const auto low = [&](std::size_t i) -> unsigned char { return byte(i) >= 'a' && byte(i) <= 'z' ? 0x20 : 0; };
  const RarePair pair{rare_, rarer_, byte(rare_), byte(rarer_), low(rare_), low(rarer_)};
  return ScanRarePair(text.data(), from, n - m, pair, [&](std::size_t p) {
    for (std::size_t k = 0; k < m; ++k)
      if (fold[s[p + k]] != static_cast<unsigned char>(what_[k])) return false;
    return true;
  });
}

Pos Searcher::NextFolded(std::string_view text, std::size_t from) const {
  if (asciiFolded_) return NextAsciiFolded(text, from);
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
    if (len == 1)
      unit[0] = static_cast<char>(fold[s[i]]);
    else
      FoldUnit(text, i, len, encoding_, unit);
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
