// The anchor scan against its rules read literally, from any starting place; IsWebTarget against
// the pattern of a URL scheme.
#include <fuzzer/FuzzedDataProvider.h>

#include <regex>
#include <vector>

#include "FuzzCheck.h"
#include "links/AnchorScan.h"

namespace {

using nudax::Anchor;
using nudax::AnchorScan;
using nudax::Pos;
constexpr std::size_t npos = std::string_view::npos;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The first place at or after from where lowerWord stands in any ASCII case; npos if none.
std::size_t FindAnyCase(std::string_view text, std::size_t from, std::string_view lowerWord) {
  for (std::size_t at = from; at + lowerWord.size() <= text.size(); ++at) {
    std::size_t k = 0;
    while (k < lowerWord.size() && Lower(text[at + k]) == lowerWord[k]) ++k;
    if (k == lowerWord.size()) return at;
  }
  return npos;
}

struct Found {
  std::size_t open, close, targetAt;
  std::string_view target;
};

// Every opening from `from` on, with the first closing after it; the target lies between the
// first two quotes after the first HREF, all inside the span. The walk ends at an opening without
// a closing.
std::vector<Found> Naive(std::string_view text, std::size_t from) {
  std::vector<Found> found;
  for (std::size_t open = FindAnyCase(text, from, "<a"); open != npos; open = FindAnyCase(text, open + 1, "<a")) {
    const std::size_t close = FindAnyCase(text, open, "</a>");
    if (close == npos) break;
    const std::string_view span = text.substr(open, close - open);
    const std::size_t href = FindAnyCase(span, 0, "href");
    if (href == npos) continue;
    const std::size_t q1 = span.find('"', href);
    if (q1 == npos) continue;
    const std::size_t q2 = span.find('"', q1 + 1);
    if (q2 == npos) continue;
    std::size_t at = open + q1 + 1;
    std::string_view target = span.substr(q1 + 1, q2 - q1 - 1);
    if (target.starts_with("file:///")) {
      target.remove_prefix(7);
      at += 7;
    }
    found.push_back({open, close, at, target});
  }
  return found;
}

bool NaiveIsWebTarget(const std::string& target) {
  static const std::regex scheme("[A-Za-z][A-Za-z0-9+.-]+:"), file("[Ff][Ii][Ll][Ee]:");
  const auto startsWith = [&](const std::regex& pattern) {
    return std::regex_search(target, pattern, std::regex_constants::match_continuous);
  };
  return startsWith(scheme) && !startsWith(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int fromPick = in.ConsumeIntegralInRange<int>(-2, 1 << 16);
  const std::string text = in.ConsumeRemainingBytesAsString();
  const Pos from = std::min<Pos>(fromPick, static_cast<Pos>(text.size()) + 2);

  const std::vector<Found> want = Naive(text, static_cast<std::size_t>(std::max<Pos>(from, 0)));
  AnchorScan scan(text, from);
  std::size_t k = 0;
  while (const std::optional<Anchor> a = scan.Next()) {
    FUZZ_CHECK(k < want.size(),
               "an anchor too many at " + std::to_string(a->open) + " in \"" + nudax::fuzz::Escaped(text) + "\"");
    const Found& w = want[k++];
    const std::size_t targetAt = static_cast<std::size_t>(a->target.data() - text.data());
    FUZZ_CHECK(static_cast<std::size_t>(a->open) == w.open && static_cast<std::size_t>(a->close) == w.close &&
                   a->target == w.target && (w.target.empty() || targetAt == w.targetAt),
               "anchor " + std::to_string(k - 1) + " is (" + std::to_string(a->open) + ", " + std::to_string(a->close) +
                   ", \"" + nudax::fuzz::Escaped(a->target) + "\"), not (" + std::to_string(w.open) + ", " +
                   std::to_string(w.close) + ", \"" + nudax::fuzz::Escaped(w.target) + "\") in \"" +
                   nudax::fuzz::Escaped(text) + "\"");
    // std::regex recurses once a byte: long targets would overflow the stack.
    FUZZ_CHECK(a->target.size() > 256 || nudax::IsWebTarget(a->target) == NaiveIsWebTarget(std::string(a->target)),
               "IsWebTarget(\"" + nudax::fuzz::Escaped(a->target) + "\")");
  }
  FUZZ_CHECK(k == want.size(), std::to_string(k) + " anchors, not " + std::to_string(want.size()) + " in \"" +
                                   nudax::fuzz::Escaped(text) + "\"");
  // Once ended, the walk stays ended.
  FUZZ_CHECK(!scan.Next(), "an anchor after the end");

  const std::string head = text.substr(0, 64);
  FUZZ_CHECK(nudax::IsWebTarget(head) == NaiveIsWebTarget(head), "IsWebTarget(\"" + nudax::fuzz::Escaped(head) + "\")");
  return 0;
}
