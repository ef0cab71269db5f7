// Find, Find Next, Verify and Replace All on a fake host with scripted dialog results and answers.
#include <gtest/gtest.h>

#include "edit/EditFixture.h"
#include "edit/FindCommands.h"
#include "model/Report.h"

namespace nudax {
namespace {

using Find = FindDialogResult::Button;
using Replace = ReplaceDialogResult::Button;

// Drives the find and replace commands through scripted dialogs and checks the selection, the
// text, the status line and the search text. FindWith and ReplaceWith queue a dialog result on the
// host and then open the dialog, which takes it; the answers to Verify's questions must be queued
// before that too. The host records the selection at each question, which shows what was offered
// and in which order. The search text in c.st.findString carries over from one command to the
// next, and Given does not reset it. Positions and lengths are bytes.
class FindCommands : public ::testing::Test, public test_support::EditFixtureOn<test_support::OfferRecordingHost> {
 public:
  // The defaulted comparison lets one check cover start and length together.
  struct Selection {
    Pos start, length;
    bool operator==(const Selection&) const = default;
  };
  Selection Selected() { return {ed().selStart, ed().selLength}; }

  // The result is queued before the dialog opens, because the fake host fails a dialog that has
  // none waiting.
  void FindWith(std::string text, bool matchCase = false, Find button = Find::Ok) {
    host.findResults.push_back({button, std::move(text), matchCase});
    OpenFindDialog(c);
  }
  // The button decides what follows the dialog: Verify asks about each occurrence, ReplaceAll
  // replaces them without asking, and Cancel and Closed change nothing.
  void ReplaceWith(Replace button, std::string find, std::string replacement, bool matchCase = false) {
    host.replaceResults.push_back({button, std::move(find), std::move(replacement), matchCase});
    OpenReplaceDialog(c);
  }
};

// With the caret at 0 the search begins at 1, so the abc at 0 is passed over for the one at 3.
// From there it begins at 4, finds nothing up to the end and goes round to 0.
TEST_F(FindCommands, FindStartsOneCharacterPastTheCaretAndWraps) {
  Given("abcabc");
  FindWith("abc");
  EXPECT_EQ(Selected(), (Selection{3, 3}));
  EXPECT_TRUE(ed().focused);
  FindNext(c);
  EXPECT_EQ(Selected(), (Selection{0, 3}));  // nothing after it: found from the start

  // The sole occurrence is at the caret itself, so it is found by wrapping round.
  Given("abc");
  FindWith("abc");
  EXPECT_EQ(Selected(), (Selection{0, 3}));
}

TEST_F(FindCommands, AMatchOutsideTheViewComesToItsMiddleAndTheMatchesInViewAreMarked) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += i == 3 || i == 80 || i == 82 ? "a needle\n" : "hay\n";
  // Three lines of 4 bytes and the "a " put near at 14; far is at 327, and the third needle two
  // lines further at 340, close enough to share a view with far.
  const Pos near = static_cast<Pos>(text.find("needle")), far = static_cast<Pos>(text.find("needle", near + 1));
  Given(text);
  FindWith("needle");
  EXPECT_EQ(Selected(), (Selection{near, 6}));
  EXPECT_EQ(ed().middle, -1);  // in view: the view stays
  EXPECT_EQ(ed().firstVisible, 0);
  // Marks are pairs of start and end, unlike the selection with its start and length. The needles
  // on lines out of view get none.
  EXPECT_EQ(ed().marks, (std::vector<std::pair<Pos, Pos>>{{near, near + 6}}));
  FindNext(c);
  EXPECT_EQ(Selected(), (Selection{far, 6}));
  EXPECT_EQ(ed().middle, far);
  EXPECT_TRUE(ed().InView(far));
  EXPECT_FALSE(ed().InView(near));
  const Pos third = static_cast<Pos>(text.find("needle", far + 1));
  // The marks are made anew after the view has moved: the one at near is gone.
  EXPECT_EQ(ed().marks, (std::vector<std::pair<Pos, Pos>>{{far, far + 6}, {third, third + 6}}));
}

TEST_F(FindCommands, FindNextTakesTheSelectionAndFindsOverlappingOccurrences) {
  // The selected aa becomes the search text. Searching from 1 finds the occurrence at 1, which
  // overlaps the first; from 2 there is none left, so the next one is at 0 again.
  Given("aaa", 0, 2);
  // Find Next leaves the focus where it is, while the Find dialog gives it to the editor.
  ed().focused = false;
  FindNext(c);
  EXPECT_EQ(Selected(), (Selection{1, 2}));
  FindNext(c);
  EXPECT_EQ(Selected(), (Selection{0, 2}));
  EXPECT_EQ(c.st.findString, "aa");
  EXPECT_FALSE(ed().focused);
  EXPECT_FALSE(c.st.textChanged);
}

TEST_F(FindCommands, TheDialogOpensWithTheSelectionOrTheLastSearchText) {
  Given("one two", 4, 3);
  FindWith("two", false, Find::Cancel);
  // Nothing is selected now, so the dialog opens with the two remembered from the first time.
  Given("one two", 1);
  FindWith("x", false, Find::Closed);
  EXPECT_EQ(host.findDialogInputs, (std::vector<std::string>{"two", "two"}));
  EXPECT_EQ(c.st.findString, "two");  // neither Cancel nor the close box changes it
  EXPECT_EQ(Selected(), (Selection{1, 0}));
}

TEST_F(FindCommands, AnEmptyFindWhatEmptiesTheSearchTextAndFindNextThenDoesNothing) {
  Given("abc", 1);
  // Were this b kept, Find Next would wrap round and select it, giving a length of 1 in place of
  // 0.
  c.st.findString = "b";
  host.status = "before";
  FindWith("");
  EXPECT_EQ(c.st.findString, "");
  FindNext(c);
  EXPECT_EQ(Selected(), (Selection{1, 0}));
  EXPECT_EQ(host.status, "before");
}

TEST_F(FindCommands, MatchCaseDecidesWhetherLettersMatchWithoutRegardToCase) {
  Given("xabc");
  FindWith("ABC", false);
  EXPECT_EQ(Selected(), (Selection{1, 3}));
  Given("xabc");
  FindWith("ABC", true);
  EXPECT_EQ(Selected(), (Selection{0, 0}));
  // The Find dialog's message names the text, while that of Find Next does not.
  EXPECT_EQ(host.status, "String \"ABC\" not found");
  Given("xabc", 0, 1);
  c.st.findString = "ABC";
  host.findMatchCase = true;
  // With a selection Find Next would search for the selected x and not for the ABC set above.
  ed().selLength = 0;
  FindNext(c);
  EXPECT_EQ(host.status, "String not found");
}

// No dialog result is queued and findMatchCase keeps its initial value, with which abc finds ABC
// at 4.
TEST_F(FindCommands, FindNextBeforeTheFindDialogWasEverOpenedIgnoresCase) {
  Given("abc ABC", 0, 3);
  FindNext(c);
  EXPECT_EQ(Selected(), (Selection{4, 3}));
}

TEST_F(FindCommands, ASearchTextThatDoesNotOccurIsReported) {
  const struct {
    const char* command;
    std::function<void(FindCommands&)> run;
    std::string expected;
  } cases[] = {
      {"Find", [](FindCommands& t) { t.FindWith("zz"); }, "String \"zz\" not found"},
      {"Find Next",
       [](FindCommands& t) {
         t.c.st.findString = "zz";
         FindNext(t.c);
       },
       "String not found"},
      {"Verify", [](FindCommands& t) { t.ReplaceWith(Replace::Verify, "zz", "y"); }, "String not found"},
      {"Replace All", [](FindCommands& t) { t.ReplaceWith(Replace::ReplaceAll, "zz", "y"); }, "String not found"},
  };
  for (const auto& k : cases) {
    Given("abc", 1, 1);
    // Leaves a bare caret at 1: Find Next would otherwise take the selected b as its search text,
    // and the check below shows that a failed search does not move the caret.
    ed().selLength = 0;
    k.run(*this);
    EXPECT_EQ(host.status, k.expected) << k.command;
    EXPECT_EQ(ed().text, "abc") << k.command;
    EXPECT_EQ(Selected(), (Selection{1, 0})) << k.command;
  }
}

TEST_F(FindCommands, ReplaceAllReplacesEachOccurrenceOnceFromLeftToRight) {
  const struct {
    std::string text, find, replacement;
    bool matchCase;
    std::string expected;
    Pos caret;
  } cases[] = {
      {"banana", "a", "b", false, "bbnbnb", 6},
      {"aXa", "a", "aa", false, "aaXaa", 5},
      {"cat CAT", "cat", "Cat", false, "Cat Cat", 7},
      {"cat CAT", "cat", "dog", true, "dog CAT", 3},
      {"a-b-c", "-", "", false, "abc", 2},
      {"aaaa", "aa", "a", false, "aa", 2},
      {"x\r\ny\r\n", "\r\n", "\n", false, "x\ny\n", 4},
  };
  // The replacements are made in one pass over the original text, so inserted text is never
  // searched: in aXa each a becomes aa and the result is aaXaa, with the caret at its end, 5. In
  // aaaa the occurrences do not overlap, so two are replaced, leaving aa.
  for (const auto& k : cases) {
    // The caret at 3 has no say in where replacing starts: the a at offset 1 of banana is replaced
    // too.
    Given(k.text, 3);
    host.status = "before";
    int changes = 0;
    // Takes the place of the fixture's handler, so it raises the flag as well as counting how
    // often the text is set.
    ed().onChanged = [&] {
      ++changes;
      c.st.textChanged = true;
    };
    ReplaceWith(Replace::ReplaceAll, k.find, k.replacement, k.matchCase);
    EXPECT_EQ(ed().text, k.expected) << k.text;
    EXPECT_EQ(ed().selStart, k.caret) << k.text;  // after the last replacement
    EXPECT_EQ(changes, 1) << "the text is set once";
    EXPECT_TRUE(c.st.textChanged);
    EXPECT_EQ(host.status, "before");
    EXPECT_EQ(c.st.findString, k.find);
  }
}

// An empty Find what is stored as the search text but is no failed search, so the status line
// stays as it was.
TEST_F(FindCommands, ReplaceAllWithAnEmptyFindWhatDoesNothing) {
  Given("abc", 1);
  c.st.findString = "b";
  host.status = "before";
  ReplaceWith(Replace::ReplaceAll, "", "x");
  EXPECT_EQ(ed().text, "abc");
  EXPECT_EQ(c.st.findString, "");
  EXPECT_EQ(host.status, "before");
}

TEST_F(FindCommands, VerifyOffersEachOccurrenceAndReplacesOnYes) {
  Given("aXa");
  // Two answers for two occurrences. After the second Yes no a is left, so Verify ends by itself
  // with its message and asks no third question.
  host.answers = {Answer::Yes, Answer::Yes};
  ReplaceWith(Replace::Verify, "a", "b");
  EXPECT_EQ(ed().text, "bXb");
  EXPECT_EQ(host.offered, (std::vector<std::pair<Pos, Pos>>{{0, 1}, {2, 1}}));
  EXPECT_EQ(host.status, "String not found");
  EXPECT_TRUE(c.st.textChanged);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].prompt, "Replace selected text?");
  EXPECT_EQ(host.boxes[0].title, "Verify");
  EXPECT_EQ(host.boxes[0].buttons, Buttons::YesNoCancelQuestion);
}

TEST_F(FindCommands, VerifyAnswersDecideWhereTheNextSearchBegins) {
  // In pear pear the first Yes turns the text into pears pear, so the second occurrence moves from
  // 5 to 6 and is offered there. Starting at 5 of three pears, the next is at 5 + 5 + 1 = 11, then
  // the search wraps to 0. The pear inside an inserted pears is not offered, or Yes to each
  // question would never end. A shorter replacement moves the rest the other way: aaXaa becomes
  // aXaa, with the next aa at 2.
  const struct {
    const char* why;
    std::string text;
    Pos caret;
    std::string find, replacement;
    std::vector<Answer> answers;
    std::vector<std::pair<Pos, Pos>> offered;
    std::string expected, status;
  } cases[] = {
      {"No passes on and wraps round; only Cancel ends",
       "aXa",
       0,
       "a",
       "b",
       {Answer::No, Answer::No, Answer::No, Answer::Cancel},
       {{0, 1}, {2, 1}, {0, 1}, {2, 1}},
       "aXa",
       "before"},
      {"an occurrence at the caret is offered first",
       "aXa",
       2,
       "a",
       "b",
       {Answer::Yes, Answer::Yes},
       {{2, 1}, {0, 1}},
       "bXb",
       "String not found"},
      {"a replacement holding the search text is not offered again",
       "a",
       0,
       "a",
       "ab",
       {Answer::Yes},
       {{0, 1}},
       "ab",
       "String not found"},
      {"Yes to every question replaces each occurrence once",
       "pear pear",
       0,
       "pear",
       "pears",
       {Answer::Yes, Answer::Yes},
       {{0, 4}, {6, 4}},
       "pears pears",
       "String not found"},
      {"after a Yes the search goes on after the inserted text and wraps past it",
       "pear pear pear",
       5,
       "pear",
       "pears",
       {Answer::Yes, Answer::Yes, Answer::Yes},
       {{5, 4}, {11, 4}, {0, 4}},
       "pears pears pears",
       "String not found"},
      {"No and Cancel after a Yes, with the replacements passed over as the search wraps",
       "pear pear",
       0,
       "pear",
       "pears",
       {Answer::Yes, Answer::No, Answer::No, Answer::Cancel},
       {{0, 4}, {6, 4}, {6, 4}, {6, 4}},
       "pears pear",
       "before"},
      {"a replacement shorter than the occurrence",
       "aaXaa",
       0,
       "aa",
       "a",
       {Answer::Yes, Answer::Yes},
       {{0, 2}, {2, 2}},
       "aXa",
       "String not found"},
      {"Cancel at once changes nothing", "aXa", 0, "A", "b", {Answer::Cancel}, {{0, 1}}, "aXa", "before"},
  };
  for (const auto& k : cases) {
    Given(k.text, k.caret);
    // The host adds to this list at each question, so the offers of the row before have to go.
    host.offered.clear();
    host.status = "before";
    host.answers.assign(k.answers.begin(), k.answers.end());
    ReplaceWith(Replace::Verify, k.find, k.replacement);
    EXPECT_EQ(host.offered, k.offered) << k.why;
    EXPECT_EQ(ed().text, k.expected) << k.why;
    EXPECT_EQ(host.status, k.status) << k.why;
    // No answer may be left over, and a question too many would find none and fail, so the number
    // of questions is exact.
    EXPECT_TRUE(host.answers.empty()) << k.why;
  }
}

// The search text is characters: taken from one text and searched for in a text of the other
// encoding, it finds the same characters there.
TEST_F(FindCommands, FindNextSearchesForTheSameCharactersInATextOfTheOtherEncoding) {
  // In the first row the e-acute, bytes C3 A9 in UTF-8, must match the single E9 at 6 and pass
  // over the C3 A9 at 0, which are two other characters in Latin-1. In the second, E9 becomes C3
  // A9 and is found at 5, after a 4-byte pair and a space.
  const struct {
    const char* why;
    bool fromUtf8;
    std::string from;  // the first text, the search text selected in it
    Pos start, length;
    bool toUtf8;
    std::string to;          // the text then shown, where F3 searches
    Pos found, foundLength;  // -1: "String not found"
  } cases[] = {
      {"an e-acute from UTF-8 in Latin-1, not its bytes read as Latin-1", true, "\xC3\xA9", 0, 2, false,
       "\xC3\xA9 caf\xE9", 6, 1},
      {"an e-acute from Latin-1 in UTF-8", false, "caf\xE9", 3, 1, true, "\xC3\x83\xC2\xA9 \xC3\xA9", 5, 2},
      {"A-tilde and the copyright sign from Latin-1 in UTF-8", false, "\xC3\xA9", 0, 2, true,
       "\xC3\xA9 \xC3\x83\xC2\xA9", 3, 4},
      {"the euro sign cannot be in a Latin-1 text", true, "\xE2\x82\xAC", 0, 3, false, "\x80\xE2\x82\xAC", -1, 0},
      {"ASCII is the same in both", true, "ab", 0, 2, false,
       "x\xFF"
       "ab",
       2, 2},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.why);
    // The encoding has to be set before the first Find Next, since it decides which characters the
    // selected bytes are.
    ed().utf8 = k.fromUtf8;
    Given(k.from, k.start, k.length);
    // Takes the selection as the search text; the same text holds no other occurrence, so the
    // selection stays where it is.
    FindNext(c);
    ed().utf8 = k.toUtf8;
    Given(k.to);
    host.status = "before";
    // With nothing selected this one uses the remembered characters in the encoding of the text
    // now shown.
    FindNext(c);
    if (k.found < 0) {
      EXPECT_EQ(host.status, "String not found");
      EXPECT_EQ(Selected(), (Selection{0, 0}));
    } else {
      EXPECT_EQ(Selected(), (Selection{k.found, k.foundLength}));
    }
  }
  ed().utf8 = true;
}

TEST_F(FindCommands, VerifyAndReplaceAllUseTheReplaceDialogsMatchCase) {
  Given("a A");
  // Find's own setting says to ignore case. If Verify or Replace All followed it, the small a at 0
  // would be replaced as well.
  host.findMatchCase = false;
  host.answers = {Answer::Yes};
  ReplaceWith(Replace::Verify, "A", "b", true);
  EXPECT_EQ(ed().text, "a b");
  Given("a A");
  ReplaceWith(Replace::ReplaceAll, "A", "b", true);
  EXPECT_EQ(ed().text, "a b");
}

TEST_F(FindCommands, CancelAndTheCloseBoxOfTheReplaceDialogChangeNothing) {
  Given("one two", 4, 3);
  // The focus has to come back to the editor even after a cancelled dialog.
  ed().focused = false;
  ReplaceWith(Replace::Cancel, "x", "y");
  EXPECT_TRUE(ed().focused);
  Given("one two", 1);
  ReplaceWith(Replace::Closed, "x", "y");
  EXPECT_EQ(host.replaceDialogInputs, (std::vector<std::string>{"two", "two"}));
  // The x typed into the closed dialog is dropped, and the two taken from the earlier selection
  // remains.
  EXPECT_EQ(c.st.findString, "two");
  EXPECT_EQ(ed().text, "one two");
}

TEST_F(FindCommands, FailuresAreReportedWithTheirNumbers) {
  // No scripted dialog result or answer: the fake host fails the call.
  Given("abc");
  OpenFindDialog(c);
  EXPECT_EQ(host.status, ErrorText(kSiteOpenFindDialog, "unexpected Find dialog"));
  OpenReplaceDialog(c);
  EXPECT_EQ(host.status, ErrorText(kSiteOpenReplaceDialog, "unexpected Replace dialog"));
  // Here the dialog has its result but the question has no answer, so the failure comes after b
  // was stored as the search text, and it stays stored.
  ReplaceWith(Replace::Verify, "b", "x");
  EXPECT_EQ(host.status, ErrorText(kSiteVerify, "unexpected box: Replace selected text?"));
  EXPECT_EQ(c.st.findString, "b");
}

}  // namespace
}  // namespace nudax
