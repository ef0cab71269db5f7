// The links the view draws against the click's rule read literally, caret by caret, also over a
// part of the text; the Html scanner's runs in order, inside the bytes, never overlapping.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "FuzzCheck.h"
#include "links/AnchorScan.h"
#include "links/HtmlScan.h"
#include "links/LinkRanges.h"
#include "links/LinkStyler.h"

namespace {

using nudax::Pos;

// The click's rule: the last anchor holding the caret is the clicked one; a web target follows nothing.
int Clicked(const std::vector<nudax::Anchor>& anchors, Pos caret) {
  int clicked = -1;
  for (std::size_t k = 0; k < anchors.size(); ++k)
    if (anchors[k].Holds(caret)) clicked = static_cast<int>(k);
  return clicked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::size_t cutPick = in.ConsumeIntegral<std::uint16_t>();
  const std::string text = in.ConsumeRemainingBytesAsString();
  if (text.size() > 4096) return 0;  // every caret is checked against every anchor
  const Pos n = static_cast<Pos>(text.size());

  std::vector<nudax::Anchor> anchors;
  nudax::AnchorScan scan(text);
  while (const auto a = scan.Next()) anchors.push_back(*a);
  std::vector<nudax::ClickRange> ranges;
  nudax::LinkRanges walk(text);
  while (const auto r = walk.Next()) ranges.push_back(*r);
  FUZZ_CHECK(ranges.size() == anchors.size(), "as many ranges as anchors in \"" + nudax::fuzz::Escaped(text) + "\"");
  for (Pos caret = 0; caret <= n; ++caret) {
    const int want = Clicked(anchors, caret);
    int got = -1, holding = 0;
    for (std::size_t k = 0; k < ranges.size(); ++k)
      if (ranges[k].Holds(caret)) got = static_cast<int>(k), ++holding;
    FUZZ_CHECK(holding <= 1 && got == want, "caret " + std::to_string(caret) + " clicks anchor " + std::to_string(got) +
                                                ", not " + std::to_string(want) + " in \"" +
                                                nudax::fuzz::Escaped(text) + "\"");
  }

  // A part of the text sees only links of the whole, each as the whole has it.
  const Pos a = static_cast<Pos>(cutPick % (text.size() + 1));
  const std::string_view part = std::string_view(text).substr(static_cast<std::size_t>(a));
  std::vector<nudax::LinkRun> runs;
  nudax::FindLinkRuns(
      part, a, a, n, [](std::string_view) { return nudax::LinkTarget{}; }, &runs);
  for (const nudax::LinkRun& r : runs) {
    bool same = false;
    for (const nudax::ClickRange& w : ranges) same = same || (w.from == r.start && w.to == r.end);
    FUZZ_CHECK(same, "a link [" + std::to_string(r.start) + ", " + std::to_string(r.end) + ") seen from " +
                         std::to_string(a) + " that the whole text lacks");
  }

  std::vector<nudax::InkRun> inks;
  nudax::ScanHtml(part, a, a, &inks);
  Pos last = a;
  for (const nudax::InkRun& r : inks) {
    FUZZ_CHECK(r.start >= last && r.end > r.start && r.end <= n,
               "ink run [" + std::to_string(r.start) + ", " + std::to_string(r.end) + ") after " +
                   std::to_string(last) + " in \"" + nudax::fuzz::Escaped(text) + "\"");
    last = r.end;
  }
  return 0;
}
