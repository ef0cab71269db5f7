// The links the view draws against the click's rule read literally, caret by caret, also over a
// part of the text; each link marked by what its target leads to (a file, a visited or dead one, a
// web address); and the Html scanner's colours, byte by byte, against a plain reading of the
// markup rules, over a window cut at both ends as the view cuts it. The same again after edits the
// input picks.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "links/AnchorScan.h"
#include "links/HtmlScan.h"
#include "links/LinkRanges.h"
#include "links/LinkStyler.h"

namespace {

using nudax::InkRun;
using nudax::LinkKind;
using nudax::Pos;
using nudax::TextInk;
using nudax::fuzz::Escaped;

// The click's rule: the last anchor holding the caret is the clicked one; a web target follows nothing.
int Clicked(const std::vector<nudax::Anchor>& anchors, Pos caret) {
  int clicked = -1;
  for (std::size_t k = 0; k < anchors.size(); ++k)
    if (anchors[k].Holds(caret)) clicked = static_cast<int>(k);
  return clicked;
}

// ---- the markup's colours read the plainest way: one colour a byte, the text taken to begin
// outside any tag.

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Hex(char c) { return Digit(c) || (Lower(c) >= 'a' && Lower(c) <= 'f'); }
bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool HasNoCase(const std::string& t, std::size_t at, const std::string& word) {
  if (at + word.size() > t.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (Lower(t[at + k]) != word[k]) return false;
  return true;
}

std::vector<TextInk> PlainInks(const std::string& t) {
  std::vector<TextInk> ink(t.size(), TextInk::Plain);
  auto paint = [&](std::size_t a, std::size_t e, TextInk k) {
    for (std::size_t i = a; i < e && i < t.size(); ++i) ink[i] = k;
  };
  std::size_t i = 0;
  while (i < t.size()) {
    if (t[i] == '&') {
      // An entity: '&', a name or '#' and digits (or 'x' and hex digits), ';', in 32 bytes at most.
      std::size_t k = i + 1;
      bool ok;
      if (k < t.size() && t[k] == '#') {
        ++k;
        const bool hex = k < t.size() && Lower(t[k]) == 'x';
        if (hex) ++k;
        const std::size_t digits = k;
        while (k < t.size() && (hex ? Hex(t[k]) : Digit(t[k]))) ++k;
        ok = k > digits;
      } else {
        ok = k < t.size() && Letter(t[k]);
        while (k < t.size() && (Letter(t[k]) || Digit(t[k]))) ++k;
      }
      ok = ok && k < t.size() && t[k] == ';' && k + 1 - i <= 32;
      if (ok) paint(i, k + 1, TextInk::Entity);
      i = ok ? k + 1 : i + 1;
    } else if (t.compare(i, 4, "<!--") == 0) {
      const std::size_t close = t.find("-->", i + 4);
      const std::size_t end = close == std::string::npos ? t.size() : close + 3;
      paint(i, end, TextInk::Comment);
      i = end;
    } else if (t[i] == '<' && i + 1 < t.size() &&
               (Letter(t[i + 1]) || t[i + 1] == '/' || t[i + 1] == '!' || t[i + 1] == '?')) {
      // A tag: '<', a '/', '!' or '?', its name; then attributes up to '>', or up to the next '<'.
      std::size_t k = i + 1;
      if (t[k] == '/' || t[k] == '!' || t[k] == '?') ++k;
      const std::size_t name = k;
      while (k < t.size() && !Space(t[k]) && t[k] != '>' && t[k] != '/' && t[k] != '<') ++k;
      std::string tagName;
      for (std::size_t n = name; n < k; ++n) tagName += Lower(t[n]);
      paint(i, k, TextInk::Tag);
      bool closed = false;
      while (k < t.size() && !closed && t[k] != '<') {
        const char c = t[k];
        if (Space(c)) {
          ++k;
        } else if (c == '>' || c == '/' || c == '?') {
          paint(k, k + 1, TextInk::Tag);
          closed = c == '>';
          ++k;
        } else if (c == '=') {
          ++k;
          while (k < t.size() && Space(t[k])) ++k;
          const std::size_t start = k;
          if (k < t.size() && (t[k] == '"' || t[k] == '\'')) {
            const std::size_t close = t.find(t[k], k + 1);
            k = close == std::string::npos ? t.size() : close + 1;
          } else {
            while (k < t.size() && !Space(t[k]) && t[k] != '>') ++k;
          }
          paint(start, k, TextInk::AttributeValue);
        } else {
          const std::size_t start = k;
          while (k < t.size() && !Space(t[k]) && t[k] != '>' && t[k] != '=' && t[k] != '/' && t[k] != '<') ++k;
          if (k == start) ++k;
          paint(start, k, TextInk::AttributeName);
        }
      }
      // Script and style hold code up to their end tag.
      if (closed && t[i + 1] != '/' && (tagName == "script" || tagName == "style")) {
        std::size_t end = k;
        while (end < t.size() && !(t.compare(end, 2, "</") == 0 && HasNoCase(t, end + 2, tagName))) ++end;
        k = end;
      }
      i = k;
    } else {
      ++i;
    }
  }
  return ink;
}

// What a target leads to, as the link checker might say: one of the four, by the target's bytes.
nudax::LinkTarget TargetOf(std::string_view target) {
  std::size_t h = 0;
  for (const char c : target) h = h * 31 + static_cast<unsigned char>(c);
  return {static_cast<LinkKind>(h % 4), "where:" + std::string(target)};
}

void Check(const std::string& text, std::size_t cutPick, std::size_t endPick, std::size_t fromPick) {
  const Pos n = static_cast<Pos>(text.size());
  auto where = [&] { return " in \"" + Escaped(text) + "\""; };

  std::vector<nudax::Anchor> anchors;
  nudax::AnchorScan scan(text);
  while (const auto a = scan.Next()) anchors.push_back(*a);
  std::vector<nudax::ClickRange> ranges;
  nudax::LinkRanges walk(text);
  while (const auto r = walk.Next()) ranges.push_back(*r);
  FUZZ_CHECK(ranges.size() == anchors.size(), "as many ranges as anchors" + where());
  for (Pos caret = 0; caret <= n; ++caret) {
    const int want = Clicked(anchors, caret);
    int got = -1, holding = 0;
    for (std::size_t k = 0; k < ranges.size(); ++k)
      if (ranges[k].Holds(caret)) got = static_cast<int>(k), ++holding;
    FUZZ_CHECK(holding <= 1 && got == want, "caret " + std::to_string(caret) + " clicks anchor " + std::to_string(got) +
                                                ", not " + std::to_string(want) + where());
  }

  // A part of the text sees only links of the whole, each as the whole has it, marked by what its
  // target leads to.
  const Pos a = static_cast<Pos>(cutPick % (text.size() + 1));
  const std::string_view part = std::string_view(text).substr(static_cast<std::size_t>(a));
  std::vector<nudax::LinkRun> runs;
  nudax::FindLinkRuns(part, a, a, n, TargetOf, &runs);
  for (const nudax::LinkRun& r : runs) {
    const nudax::ClickRange* same = nullptr;
    for (const nudax::ClickRange& w : ranges)
      if (w.from == r.start && w.to == r.end) same = &w;
    FUZZ_CHECK(same, "a link [" + std::to_string(r.start) + ", " + std::to_string(r.end) + ") seen from " +
                         std::to_string(a) + " that the whole text lacks");
    const std::string target(same->anchor.target);
    const LinkKind want = nudax::IsWebTarget(target) ? LinkKind::Web : TargetOf(target).kind;
    FUZZ_CHECK(r.kind == want && r.where == TargetOf(target).where,
               "the link to \"" + Escaped(target) + "\" marked " + std::to_string(int(r.kind)) + where());
  }

  // The colours of a window [a, b) of the text, from `from` on, as the view reads it: every byte from
  // `from` on in the colour the plain reading of the window gives it, the runs in order.
  const Pos b = a + static_cast<Pos>(endPick % (part.size() + 1));
  const std::string window(text, static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
  const Pos from = a + static_cast<Pos>(fromPick % (window.size() + 1));
  std::vector<InkRun> inks;
  nudax::ScanHtml(window, a, from, &inks);
  const std::vector<TextInk> want = PlainInks(window);
  std::vector<TextInk> got(window.size(), TextInk::Plain);
  Pos last = a;
  for (const InkRun& r : inks) {
    FUZZ_CHECK(r.start >= last && r.end > r.start && r.end <= b && r.end > from && r.ink != TextInk::Plain,
               "ink run [" + std::to_string(r.start) + ", " + std::to_string(r.end) + ") after " +
                   std::to_string(last) + " in the window [" + std::to_string(a) + ", " + std::to_string(b) + ")" +
                   where());
    for (Pos p = r.start; p < r.end; ++p) got[static_cast<std::size_t>(p - a)] = r.ink;
    last = r.end;
  }
  for (Pos p = from; p < b; ++p) {
    const std::size_t k = static_cast<std::size_t>(p - a);
    FUZZ_CHECK(got[k] == want[k], "byte " + std::to_string(p) + " coloured " + std::to_string(int(got[k])) + ", not " +
                                      std::to_string(int(want[k])) + ", in the window [" + std::to_string(a) + ", " +
                                      std::to_string(b) + ") from " + std::to_string(from) + where());
  }
}

// Pieces of markup an edit puts in, besides bytes of the input.
const char* const kMarkup[] = {"<",        ">",        "<a href=\"", "\">", "</a>",     "<!--",   "-->",       "&amp;",
                               "&#x41;",   "<script>", "</script>",  "\"",  "=",        " ",      "http://w/", "<b>",
                               "<A HREF=", "'",        "/",          "\n",  "</style>", "<style>"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::size_t cutPick = in.ConsumeIntegral<std::uint16_t>();
  const std::size_t endPick = in.ConsumeIntegral<std::uint16_t>();
  const std::size_t fromPick = in.ConsumeIntegral<std::uint16_t>();
  const int edits = in.ConsumeIntegralInRange(0, 4);
  std::vector<std::pair<std::size_t, std::string>> inserts;
  for (int k = 0; k < edits; ++k) {
    const std::size_t at = in.ConsumeIntegral<std::uint16_t>();
    const std::size_t gone = in.ConsumeIntegralInRange(0, 12);
    std::string piece =
        in.ConsumeBool()
            ? std::string(kMarkup[in.ConsumeIntegralInRange<std::size_t>(0, sizeof kMarkup / sizeof kMarkup[0] - 1)])
            : in.ConsumeBytesAsString(in.ConsumeIntegralInRange(0, 6));
    inserts.emplace_back(at * 64 + gone, std::move(piece));
  }
  std::string text = in.ConsumeRemainingBytesAsString();
  if (text.size() > 4096) return 0;  // every caret is checked against every anchor
  Check(text, cutPick, endPick, fromPick);
  // The same after each edit, as the text is typed into.
  for (const auto& [code, piece] : inserts) {
    const std::size_t at = (code / 64) % (text.size() + 1);
    text.replace(at, std::min(code % 64, text.size() - at), piece);
    Check(text, cutPick, endPick, fromPick);
  }
  return 0;
}
