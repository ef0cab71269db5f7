// The anchor scan and its reading of the program's own link markup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/AnchorScan.h"
#include "links/LinkMarkup.h"

namespace nudax {
namespace {

// Drains a scan into a list, in the order the anchors open. Anchors without a target never show up
// here, so an empty list can mean no anchors or none with a target.
std::vector<std::string> Targets(std::string_view text) {
  std::vector<std::string> targets;
  AnchorScan scan(text);
  while (auto a = scan.Next()) targets.emplace_back(a->target);
  return targets;
}

// An anchor's quotes are looked for only up to its closing: in the one-quote case the first anchor
// has a lone '"' before its "</a>", so it yields nothing and the scan goes on to b.htm.
TEST(AnchorScan, FindsTargetsByItsTextRules) {
  using namespace std::string_literals;
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    // A std::string, so that the case with NUL bytes can use the s suffix and keep its full
    // length; built from a plain literal, that text would end at its first byte.
    std::string text;
    V targets;
  } cases[] = {
      {"upper and lower case, file:/// keeps its '/'", "<A HREF=\"file:///home/u/b.htm\">b</A> <a href=\"c.htm\">c</a>",
       V{"/home/u/b.htm", "c.htm"}},
      {"the prefix test is case-sensitive", "<a href=\"FILE:///x.htm\">x</a>", V{"FILE:///x.htm"}},
      {"empty targets", "<a href=\"file:///\">r</a><a href=\"\">e</a>", V{"/", ""}},
      {"web targets are the caller's business",
       "<a href=\"http://w\">w</a><a href=\"a.htm\">a</a><a href=\"mailto:m@x\">m</a>",
       V{"http://w", "a.htm", "mailto:m@x"}},
      {"no HREF", "<a name=\"n\">n</a><a href=\"a.htm\">a</a>", V{"a.htm"}},
      {"one quote in the span", "<a href=\"a.htm>a</a><a href=\"b.htm\">b</a>", V{"b.htm"}},
      {"single quotes delimit nothing", "<a href='a.htm'>a</a>", V{}},
      {"no '=' needed", "<a HREF\"a.htm\">a</a>", V{"a.htm"}},
      {"HREF in the visible text", "<a name=x>see HrEf \"q.htm\" here</a>", V{"q.htm"}},
      {"any tag beginning with A", "<ABBR title=\"t\">HREF \"z\"</a>", V{"z"}},
      {"an opening without a closing ends the scan",
       "<a href=\"a.htm\">a</a><a href=\"b.htm\">b <a href=\"c.htm\">c</a", V{"a.htm"}},
      {"a closing before every opening", "</a><a href=\"a.htm\">a", V{}},
      {"nested openings share the closing", "<A HREF=\"a.htm\"><A HREF=\"b.htm\">x</A>", V{"a.htm", "b.htm"}},
      {"a nested opening without HREF of its own has no target", "<a href=\"a.htm\"><abbr>x</a>", V{"a.htm"}},
      {"no unescaping", "<a href=\"my%20notes.htm#s\">n</a>", V{"my%20notes.htm#s"}},
      {"case is ASCII only", "<\xE1 href=\"a\">x</a><a href=\"b\">y</\xC1>", V{}},
      {"bytes of every kind", "\0\r\n<a href=\"a\0b\">x</a>"s, V{"a\0b"s}},
      {"nothing", "", V{}},
  };
  for (const auto& k : cases) EXPECT_EQ(Targets(k.text), k.targets) << k.what;
}

TEST(AnchorScan, GivesTheOpeningAndTheClosingOfEachAnchor) {
  // The first opening is at 2 and takes 12 bytes, so the second is at 14 and the shared closing at
  // 27. Only the second is written "<A", which lets find tell them apart.
  const std::string text = "xx<a href=\"a\"><A HREF=\"b\">v</A>yy";
  AnchorScan scan(text);
  auto first = scan.Next(), second = scan.Next();
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(scan.Next());
  EXPECT_EQ(first->open, 2);
  EXPECT_EQ(second->open, static_cast<Pos>(text.find("<A")));
  EXPECT_EQ(first->close, static_cast<Pos>(text.find("</A>")));
  EXPECT_EQ(second->close, first->close);
}

TEST(AnchorScan, AScanCanStartWithinTheText) {
  const std::string text = "<a href=\"a\">a</a><a href=\"b\">b</a>";
  // Starting at 1 skips the "<" of the first opening, so that anchor is gone, and its leftover
  // "</a>" must not be paired with the second one.
  AnchorScan scan(text, 1);
  auto a = scan.Next();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->target, "b");
}

TEST(AnchorScan, TheCaretHoldsAnAnchorFromJustAfterItsOpeningToJustAfterTheLtOfItsClosing) {
  // The closing begins at 30, so caret 31 stands between its "<" and "/" and is the last one held.
  // Caret 10 is still before the opening's "<".
  const Anchor a{10, 30, "t"};
  struct Case {
    Pos caret;
    bool holds;
  } cases[] = {{9, false}, {10, false}, {11, true}, {20, true}, {31, true}, {32, false}};
  for (auto k : cases) EXPECT_EQ(a.Holds(k.caret), k.holds) << k.caret;
}

TEST(AnchorScan, ManyNestedOpeningsAllEndAtTheOneClosing) {
  std::string text;
  const int n = 20000;
  // Each target is its own number, so the loop below catches a lost, repeated or reordered
  // opening, not just a wrong total.
  for (int k = 0; k < n; ++k) text += "<a href=\"" + std::to_string(k) + "\">";
  text += "x</a>";
  AnchorScan scan(text);
  int count = 0;
  while (auto a = scan.Next()) {
    EXPECT_EQ(a->target, std::to_string(count));
    // The last four bytes are "</a>", the one closing in the text.
    EXPECT_EQ(a->close, static_cast<Pos>(text.size() - 4));
    ++count;
  }
  EXPECT_EQ(count, n);
}

// A scheme needs more than one character, which keeps "c:\web" a file, must start with a letter,
// and ends at a colon that no slash precedes. "file" is matched here in either case, unlike the
// prefix that the scan strips.
TEST(AnchorScan, WebTargetsAreThoseWithASchemeOtherThanFile) {
  struct Case {
    const char* target;
    bool web;
  } cases[] = {
      {"http://x", true},        {"mailto:a@b", true}, {"HTTP://X", true},
      {"https://x", true},       {"ftp://x", true},    {"javascript:f()", true},
      {"svn+ssh://h", true},     {"file:x", false},    {"FILE:///x", false},
      {"c:\\web\\a.htm", false}, {"a.htm", false},     {"/home/u/a.htm", false},
      {"sub/a:b", false},        {"", false},          {":x", false},
      {"1http:x", false},
  };
  for (auto k : cases) EXPECT_EQ(IsWebTarget(k.target), k.web) << k.target;
}

TEST(LinkMarkup, ReadsBackAsThePathItself) {
  const std::vector<std::string> paths = {"/home/u/a b.htm", "/tmp/x#1.htm"};
  // The scan does no unescaping, so the space and the "#" come back intact only if the markup
  // writes them as they are.
  EXPECT_EQ(Targets(LinksMarkup(paths, [](const std::string&) { return false; })), paths);
  EXPECT_EQ(LinkMarkup("/a.htm"), "<A HREF=\"file:///a.htm\">/a.htm</A><BR>\r\n");
}

}  // namespace
}  // namespace nudax
