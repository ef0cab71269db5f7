/*
 * Checks how a text is broken into PrintLine calls when some of its lines are wider than the page.
 * A table of cases fixes the expected calls one by one, random texts are then compared with a slow
 * loop that spells out the same rules, and large texts put a bound on how much is measured. The
 * job that records the calls counts one unit per byte, so a width here is a number of bytes, also
 * for UTF-8.
 */
#include <gtest/gtest.h>

#include <random>

#include "printhelp/MeasuringJob.h"
#include "printhelp/PrintWrap.h"

namespace nudax {
namespace {

using test_support::MeasuringJob;
using test_support::PrintRecord;
using Calls = std::vector<std::string>;

// Gives one string per PrintLine call, not per line: a text or remainder that fits goes out in a
// single call with its line ends inside.
Calls Wrap(std::string_view text, double width, bool utf8 = false) {
  PrintRecord record;
  MeasuringJob job(record, width);
  PrintWrapped(text, job, utf8 ? Encoding::Utf8 : Encoding::Latin1);
  EXPECT_FALSE(record.ended) << "ending the job is the caller's";
  return record.calls;
}

struct WrapCase {
  const char* name;
  std::string text;
  double width;
  bool utf8;
  Calls want;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

// Two bytes, so two units wide. After "a", four of them reach 9 and a fifth would reach 11: at
// width 10 a UTF-8 text is cut at 9, while a Latin-1 text is cut at 10, between the two bytes.
const std::string kE = "\xC3\xA9";  // é in UTF-8

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, PrintsTheExpectedLines) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(Wrap(c.text, c.width, c.utf8), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    ::testing::Values(
        WrapCase{"EveryLineFitsInOneCall", "abc\r\ndefghijklm\r\nxyz", 10, false, {"abc\r\ndefghijklm\r\nxyz"}},
        WrapCase{"EmptyLinesAndALoneLfFit", "\r\n\r\nab\ncd\r\n", 10, false, {"\r\n\r\nab\ncd\r\n"}},
        WrapCase{"EndingInCrLfAfterAWrap", "aaaa bbbb cccc\r\n", 10, false, {"aaaa bbbb ", "cccc\r\n"}},
        WrapCase{"BrokenAfterTheLastSpaceThatFits", "aaa bbb ccc ddd", 10, false, {"aaa bbb ", "ccc ddd"}},
        WrapCase{"FurtherSpacesStartTheNextLine", "aaa bbbbbb  ccc", 10, false, {"aaa bbbbbb ", " ccc"}},
        WrapCase{"ASpaceRightAtTheEdgeEndsTheLine", "aaaaaaaaaa bb", 10, false, {"aaaaaaaaaa ", "bb"}},
        WrapCase{"ACrIsReachedOnlyAfterABreak",
                 "aaaa bbbbbbbb\r\ncccccccccccc",
                 10,
                 false,
                 {"aaaa ", "bbbbbbbb", "cccccccccc", "cc"}},
        WrapCase{
            "LinesBeforeAWideOneGoOneByOne", "ab\r\ncd\r\nefghijklmnop", 10, false, {"ab", "cd", "efghijklmn", "op"}},
        WrapCase{"ACrFirstAndLast", "\r\nxxxxxxxxxxxx\r\n", 10, false, {"", "xxxxxxxxxx", "xx\r\n"}},
        WrapCase{"ALoneCrFirstAndLast", "\rxxxxxxxxxxxx\r", 10, false, {"", "xxxxxxxxxx", "xx\r"}},
        WrapCase{"AWordWiderThanThePage",
                 std::string(25, 'w'),
                 10,
                 false,
                 {std::string(10, 'w'), std::string(10, 'w'), std::string(5, 'w')}},
        WrapCase{"ASpaceThenAWordWiderThanThePage",
                 "ab " + std::string(12, 'c'),
                 10,
                 false,
                 {"ab ", std::string(10, 'c'), "cc"}},
        WrapCase{"ALoneCrKeepsTheCharacterAfterIt", "abc\rdefghijklmnop", 10, false, {"abc", "defghijklm", "nop"}},
        WrapCase{"ALoneLfKeepsTheCharacterAfterIt", "abc\ndefghijklmnop", 10, false, {"abc", "defghijklm", "nop"}},
        WrapCase{"UnixLinesBeforeAWideOneGoOneByOne",
                 "ab\ncd\n\nefghijklmnop\n",
                 10,
                 false,
                 {"ab", "cd", "", "efghijklmn", "op\n"}},
        WrapCase{"ALoneLfIsReachedOnlyAfterABreak", "aaaa bbbbbbbb\ncc", 10, false, {"aaaa ", "bbbbbbbb\ncc"}},
        WrapCase{"ASpaceAtTheEdgeTakesTheCrLfAlong", "aaaaaaaaaa \r\nbb", 10, false, {"aaaaaaaaaa ", "bb"}},
        WrapCase{"ASpaceAtTheEdgeTakesTheLfAlong", "aaaaaaaaaa \nbb", 10, false, {"aaaaaaaaaa ", "bb"}},
        WrapCase{"ASpaceAtTheEdgeTakesTheCrAlong", "aaaaaaaaaa \r\rbb", 10, false, {"aaaaaaaaaa ", "\rbb"}},
        WrapCase{"ASpaceAtTheEdgeEndsTheText", "aaaaaaaaaa ", 10, false, {"aaaaaaaaaa "}},
        WrapCase{"ASpaceAtTheEdgeBeforeTheLastCrLf", "aaaaaaaaaa \r\n", 10, false, {"aaaaaaaaaa ", ""}},
        WrapCase{"SpacesAtTheEdgeOfLinesInARow",
                 "aaaaaaaaaa \r\nbbbbbbbbbb \ncc",
                 10,
                 false,
                 {"aaaaaaaaaa ", "bbbbbbbbbb ", "cc"}},
        WrapCase{"NoPageWidthStillEnds", "ab c", 0, false, {"a", "b", " ", "c"}},
        WrapCase{"AUtf8CharacterIsNotCut",
                 "a" + kE + kE + kE + kE + kE + kE + kE + kE,
                 10,
                 true,
                 {"a" + kE + kE + kE + kE, kE + kE + kE + kE}},
        WrapCase{"ALatin1TextIsCutAtAnyByte",
                 "a" + kE + kE + kE + kE + kE + kE + kE + kE,
                 10,
                 false,
                 {"a" + kE + kE + kE + kE + "\xC3", "\xA9" + kE + kE + kE}},
        WrapCase{"AUtf8CharacterWiderThanThePageStandsAlone", kE + "a", 1, true, {kE, "a"}},
        WrapCase{"ACharacterWiderThanThePageTakesItsLineEndAlong", kE + "\r\na", 1, true, {kE, "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The printing loop as stated step by step, with its prefixes measured afresh each time.
Calls StepByStep(std::string rest, double width) {
  // Serves only to measure and record; the breaking is all done below, on a copy of the text that
  // shrinks from the front.
  PrintRecord record;
  MeasuringJob job(record, width);
  // The length of the line end at i: 2 for CR LF, 1 for a lone CR or LF, 0 for any other byte.
  const auto lineEnd = [&rest](size_t i) -> size_t {
    if (i >= rest.size()) return 0;
    if (rest[i] == '\n') return 1;
    if (rest[i] != '\r') return 0;
    return i + 1 < rest.size() && rest[i + 1] == '\n' ? 2 : 1;
  };
  // Each pass makes one call, as long as any line left is too wide. That is why short lines ahead
  // of a wide one go out singly: "ab" and "cd" before "efghijklmnop" at width 10.
  while (job.TextWidth(rest) > width) {
    const size_t n = rest.size();
    // Ends by a break: as some line is too wide, a line end or a prefix that is too wide turns up
    // by i = n at the latest.
    for (size_t i = 1; i <= n; ++i) {
      // Tested before the width, so a line of exactly the page's width is printed whole and its
      // line end dropped. For "ab" and CR LF, i is 3: two characters are printed and four erased.
      if (const size_t end = lineEnd(i - 1)) {
        job.PrintLine(rest.substr(0, i - 1));
        rest.erase(0, i - 1 + end);
        break;
      }
      if (job.TextWidth(rest.substr(0, i)) > width) {
        const size_t space = rest.substr(0, i).rfind(' ');
        // The prefix searched includes the character that went over, so a space just past the edge
        // is printed with its line: ten letters and a space give a cut of 11. Without a space the
        // cut is i - 1, but at least 1, or a width of 0 would loop forever.
        const size_t cut = space != std::string::npos ? space + 1 : std::max<size_t>(i - 1, 1);
        job.PrintLine(rest.substr(0, cut));
        rest.erase(0, cut);
        // A text used up by the cut gets no further call. One whose last line end is erased just
        // below still gets an empty one from the end of the function.
        if (rest.empty()) return record.calls;
        // A line end right behind the cut belongs to the line just printed; left in place, it
        // would print an empty line next. Only one goes: of two CRs, the second stays.
        rest.erase(0, lineEnd(0));
        break;
      }
    }
  }
  job.PrintLine(rest);
  return record.calls;
}

// The fixed seed repeats the same texts on each run. Widths run from 0 to 12 and lengths from 0 to
// 59, and the encoding stays Latin-1 because the slow loop cuts at any byte.
TEST(WrappingAgainstTheStepByStepLoop, AgreesOnRandomTexts) {
  std::mt19937 random(20261220);
  const char alphabet[] = {'a', 'b', ' ', ' ', '\r', '\n'};
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 60, 'a');
    for (char& ch : text) ch = alphabet[random() % sizeof alphabet];
    const double width = static_cast<double>(random() % 13);
    ASSERT_EQ(Wrap(text, width), StepByStep(text, width))
        << "width " << width << " text " << ::testing::PrintToString(text);
  }
}

// Measuring each growing prefix of a long line again would take hours on a 100 MB text.
TEST(WrappingCost, MeasuresALongTextABoundedNumberOfTimes) {
  struct Case {
    const char* name;
    std::string text;
  };
  std::string words, lines;
  for (int i = 0; words.size() < 1'000'000; ++i) words += "word" + std::to_string(i % 1000) + (i % 7 ? " " : "  ");
  for (int i = 0; lines.size() < 1'000'000; ++i) lines += "line " + std::to_string(i) + "\r\n";
  // Without a line wider than the page, the whole text would go out in one call and the short
  // lines would not be taken singly.
  lines += std::string(1000, 'z');
  std::string unixLines;
  for (int i = 0; unixLines.size() < 1'000'000; ++i) unixLines += "line " + std::to_string(i) + "\n";
  unixLines += std::string(1000, 'z');
  const Case cases[] = {
      {"words", words},
      {"no space", std::string(1'000'000, 'x')},
      {"short lines, then a wide one", lines},
      {"short Unix lines, then a wide one", unixLines},
  };
  for (const Case& c : cases) {
    PrintRecord record;
    MeasuringJob job(record, 80);
    PrintWrapped(c.text, job, Encoding::Latin1);
    // A million characters without a space take 12,500 calls at width 80. Measuring all that is
    // left before each call would add up to about 6 billion characters, against the 40 million
    // allowed here.
    EXPECT_LT(record.measured, 40LL * static_cast<long long>(c.text.size())) << c.name;
    std::string printed;
    for (const std::string& call : record.calls) printed += call + "\r\n";
    // Every character arrives, in order: the cuts only add line ends.
    std::string kept, want;
    // Line ends are dropped from both sides, since wrapping removes some and the joining above
    // adds others.
    for (char ch : printed)
      if (ch != '\r' && ch != '\n') kept += ch;
    for (char ch : c.text)
      if (ch != '\r' && ch != '\n') want += ch;
    EXPECT_EQ(kept, want) << c.name;
  }
}

}  // namespace
}  // namespace nudax
