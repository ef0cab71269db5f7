// The search against a direct reading of its rule, in both encodings, with and without Match
// case, from any place: every match in turn, as Replace All walks them.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "FuzzCheck.h"
#include "edit/CaseMapping.h"
#include "edit/Search.h"

namespace {

using nudax::Encoding;
using nudax::MatchCase;
using nudax::Pos;
using nudax::fuzz::Escaped;

// A text cut into its characters (UnitLength from the start), each folded in place.
struct Folded {
  std::string bytes;
  std::vector<bool> starts;  // starts[i]: a character begins at i; starts[size] is true
};

Folded Fold(std::string_view text, Encoding encoding) {
  Folded f{std::string(text.size(), '\0'), std::vector<bool>(text.size() + 1, false)};
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = nudax::UnitLength(text, i, encoding);
    nudax::FoldUnit(text, i, n, encoding, &f.bytes[i]);
    f.starts[i] = true;
    i += n;
  }
  f.starts[text.size()] = true;
  return f;
}

// The first place at or after from where what stands: as it is with Match case; without it, as
// whole characters whose folded bytes equal what's folded bytes.
Pos Naive(std::string_view text, std::string_view what, Pos from, MatchCase matchCase, Encoding encoding) {
  if (what.empty() || from < 0 || from >= static_cast<Pos>(text.size())) return nudax::kNotFound;
  const auto start = static_cast<std::size_t>(from);
  if (matchCase == MatchCase::Yes) {
    const std::size_t at = text.find(what, start);
    return at == std::string_view::npos ? nudax::kNotFound : static_cast<Pos>(at);
  }
  const Folded t = Fold(text, encoding);
  const std::string w = Fold(what, encoding).bytes;
  for (std::size_t at = start; at + w.size() <= text.size(); ++at) {
    if (t.starts[at] && t.starts[at + w.size()] && t.bytes.compare(at, w.size(), w) == 0) return static_cast<Pos>(at);
  }
  return nudax::kNotFound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto encoding = in.ConsumeBool() ? Encoding::Utf8 : Encoding::Latin1;
  const auto matchCase = in.ConsumeBool() ? MatchCase::Yes : MatchCase::No;
  const int whatFrom = in.ConsumeIntegral<std::uint16_t>();  // what: a piece of the text, or bytes of its own
  const int whatLength = in.ConsumeIntegralInRange<int>(0, 12);
  const int caseOfWhat = in.ConsumeIntegralInRange<int>(0, 2);
  const Pos from = in.ConsumeIntegralInRange<int>(-1, 1 << 16);
  std::string what = in.ConsumeRandomLengthString(12);
  const std::string text = in.ConsumeRemainingBytesAsString();
  if (whatFrom % 2 == 0 && !text.empty()) {
    what = text.substr(static_cast<std::size_t>(whatFrom / 2) % text.size(), static_cast<std::size_t>(whatLength));
    if (caseOfWhat != 0)
      what = nudax::ChangeCase(what, caseOfWhat == 1 ? nudax::LetterCase::Upper : nudax::LetterCase::Lower, encoding);
  }
  const std::string about = "\"" + Escaped(what) + "\" in \"" + Escaped(text) + "\"" +
                            (encoding == Encoding::Utf8 ? " (UTF-8" : " (Latin-1") +
                            (matchCase == MatchCase::Yes ? ", Match case)" : ")");

  const Pos first = nudax::Searcher(what, matchCase, encoding).Next(text, from);
  const Pos want = Naive(text, what, from, matchCase, encoding);
  FUZZ_CHECK(first == want, "Find from " + std::to_string(from) + " gives " + std::to_string(first) + ", not " +
                                std::to_string(want) + ": " + about);

  // One prepared search, asked again after each match, finds every match in turn.
  const nudax::Searcher searcher(what, matchCase, encoding);
  FUZZ_CHECK(searcher.Length() == static_cast<Pos>(what.size()), "the match length: " + about);
  int matches = 0;
  for (Pos at = 0; matches < 64; ++at) {
    const Pos got = searcher.Next(text, at);
    const Pos expected = Naive(text, what, at, matchCase, encoding);
    FUZZ_CHECK(got == expected, "Next from " + std::to_string(at) + " gives " + std::to_string(got) + ", not " +
                                    std::to_string(expected) + ": " + about);
    if (got == nudax::kNotFound) break;
    at = got;
    ++matches;
  }
  return 0;
}
