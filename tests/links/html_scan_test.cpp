// The Html scanner's runs of markup, and which texts are coloured as Html.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/HtmlScan.h"

namespace nudax {
namespace {

// The runs as text: each run's bytes with a letter for its ink (t tag, n attribute name, v value,
// c comment, e entity), so a case reads like the page.
std::string Marked(std::string_view bytes, Pos offset = 0, Pos from = 0) {
  std::vector<InkRun> runs;
  ScanHtml(bytes, offset, from, &runs);
  std::string out;
  const char letters[] = " tnvce";
  for (const InkRun& r : runs) {
    if (!out.empty()) out += ' ';
    out += letters[static_cast<int>(r.ink)];
    out += ':';
    out += bytes.substr(static_cast<std::size_t>(r.start - offset), static_cast<std::size_t>(r.end - r.start));
  }
  return out;
}

TEST(HtmlScan, ColoursTheMarkupAndLeavesTheWords) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string runs;
  } cases[] = {
      {"a tag and its words", "<b>bold</b>", "t:<b> t:</b>"},
      {"a double-quoted value", "<a href=\"x.htm\">x</a>", "t:<a n:href v:\"x.htm\" t:> t:</a>"},
      {"a single-quoted value with a space", "<p title='a b'>", "t:<p n:title v:'a b' t:>"},
      {"an unquoted value", "<td width=50 nowrap>", "t:<td n:width v:50 n:nowrap t:>"},
      {"spaces around '='", "<img src = \"i.png\" />", "t:<img n:src v:\"i.png\" t:/>"},
      {"a comment", "a<!-- x <b> y -->b", "c:<!-- x <b> y -->"},
      {"a comment left open runs to the end", "<!-- x <b>", "c:<!-- x <b>"},
      {"entities", "&amp; &#38; &#x26; &nbsp", "e:&amp; e:&#38; e:&#x26;"},
      {"a '&' in the words", "Tom & Jerry &; &#; &#xZ;", ""},
      {"a '<' in the words", "3 < 4 and 5 <= 6", ""},
      {"a doctype and a processing instruction", "<!DOCTYPE html><?xml v?>", "t:<!DOCTYPE n:html t:><?xml n:v? t:>"},
      {"a tag left open ends at the next '<'", "<a href=\"x\" <b>", "t:<a n:href v:\"x\" t:<b>"},
      {"a script's '<' and '&' are code", "<script>if (a<b &amp c) x();</script><i>", "t:<script> t:</script><i>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Marked(c.bytes), c.runs) << c.what;
}

TEST(HtmlScan, RunsStandAtTheirPlaceInTheText) {
  // Bytes from offset 100 on; runs that end before the rows in view (from 104) are left out, and
  // runs of one ink that meet are one.
  std::vector<InkRun> runs;
  ScanHtml("<b>x</b><i>y", 100, 104, &runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].start, 104);
  EXPECT_EQ(runs[0].end, 111);
  EXPECT_EQ(runs[0].ink, TextInk::Tag);
}

TEST(HtmlScan, ACommentThatBeganAboveTheViewIsFoundByTheLookBack) {
  // The view starts inside the comment; the bytes read begin before it.
  const std::string text = "<p>a</p>\n<!-- a long note\nwith <b>tags</b> in it\n-->\n<i>after</i>";
  const Pos view = static_cast<Pos>(text.find("with"));
  std::vector<InkRun> runs;
  ScanHtml(text, 0, view, &runs);
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs[0].ink, TextInk::Comment);
  EXPECT_LT(runs[0].start, view);
  EXPECT_EQ(runs[0].end, static_cast<Pos>(text.find("-->") + 3));
  EXPECT_EQ(runs[1].ink, TextInk::Tag);  // <i>
}

TEST(HtmlScan, TellsHtmlTextsByNameOrFirstBytes) {
  struct Case {
    const char* name;
    const char* head;
    bool html;
  } cases[] = {
      {"/d/index.htm", "", true},
      {"/d/INDEX.HTML", "plain", true},
      {"/d/a.txt", "plain", false},
      {"/d/a.txt", "<!doctype HTML>", true},
      {"", "\xEF\xBB\xBF  \n<HTML lang=en>", true},
      {"/d/a.htmx", "<p>", false},
      {"/d/notes", "<htm", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsHtmlText(c.name, c.head), c.html) << c.name << " " << c.head;
}

}  // namespace
}  // namespace nudax
