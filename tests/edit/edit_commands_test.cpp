// Clipboard, selection, case, date, tag removal and underline commands on a fake host.
#include <gtest/gtest.h>

#include "edit/EditCommands.h"
#include "edit/EditFixture.h"
#include "model/Report.h"

namespace nudax {
namespace {

using test_support::FailingHost;

// Runs the edit commands on a fake editor and checks what each leaves in the text, the selection,
// the changed flag, the clipboard and the status line. A test calls Given, which sets text and
// selection and lowers the flag, then passes c to the command and reads the results from ed(),
// host and c.st. Given leaves status, clipboard and encoding alone, so tests set these by hand,
// with "before" as the status that shows whether a command cleared the line. The failure cases
// build their own FailingHost, since the fixture's host type is fixed.
class EditCommands : public ::testing::Test, public test_support::EditFixture {};

// The Q goes in at offset 1, in front of abc, and the caret ends after it at 1 + 1 = 2 with
// nothing selected.
TEST_F(EditCommands, PasteInsertsBeforeTheSelectionWithoutReplacingIt) {
  Given("xabcx", 1, 3);
  host.clipboard = "Q";
  host.status = "before";
  PasteText(c);
  EXPECT_EQ(ed().text, "xQabcx");
  EXPECT_EQ(ed().selStart, 2);
  EXPECT_EQ(ed().selLength, 0);
  EXPECT_TRUE(c.st.textChanged);
  EXPECT_EQ(host.status, "");
}

// The clipboard's bytes go in as they are, whatever line ends the text has.
TEST_F(EditCommands, PasteKeepsTheClipboardsLineEnds) {
  // The last clip is given its length of 6, because a string built from the plain literal would
  // end at the NUL byte.
  const std::string kClips[] = {"a\r\nb", "a\nb\n", "a\rb", std::string("x\0\r\n\ny", 6)};
  for (const char* text : {"dos\r\ntext\r\n", "unix\ntext\n"}) {
    for (const std::string& clip : kClips) {
      Given(text, 3, 0);  // before the first line end (the caret never stands inside a CR LF)
      host.clipboard = clip;
      PasteText(c);
      EXPECT_EQ(ed().text, std::string(text).insert(3, clip));
    }
  }
}

// An empty clipboard leaves even the status line alone, which a paste with something to insert
// clears.
TEST_F(EditCommands, PasteOfAnEmptyClipboardChangesNothing) {
  Given("abc", 1, 1);
  host.clipboard = "";
  host.status = "before";
  PasteText(c);
  EXPECT_EQ(ed().text, "abc");
  EXPECT_EQ(ed().selStart, 1);
  EXPECT_EQ(ed().selLength, 1);
  EXPECT_FALSE(c.st.textChanged);
  EXPECT_EQ(host.status, "before");
}

TEST_F(EditCommands, CutMovesTheSelectionToTheClipboard) {
  for (auto cut : {CutMenu, CutButton, CutText}) {
    Given("abc", 1, 1);
    host.status = "before";
    cut(c);
    EXPECT_EQ(ed().text, "ac");
    EXPECT_EQ(host.clipboard, "b");
    EXPECT_EQ(ed().selStart, 1);
    EXPECT_EQ(ed().selLength, 0);
    EXPECT_TRUE(c.st.textChanged);  // every change of the text marks it changed
    // The function pointer picks the expected status: the button form clears the line, the other
    // two leave it.
    EXPECT_EQ(host.status, cut == CutButton ? "" : "before");
  }
}

// With an empty selection the old clipboard has to survive; putting zero bytes there would lose
// what was copied before.
TEST_F(EditCommands, CutWithNothingSelectedCutsNothing) {
  for (auto cut : {CutMenu, CutButton}) {
    Given("abc", 1, 0);
    host.clipboard = "kept";
    host.status = "before";
    cut(c);
    EXPECT_EQ(ed().text, "abc");
    EXPECT_EQ(host.clipboard, "kept");
    EXPECT_FALSE(c.st.textChanged);
    EXPECT_EQ(host.status, cut == CutButton ? "" : "before");
  }
}

TEST_F(EditCommands, CopyPutsTheSelectionOnTheClipboardAndClearsTheStatus) {
  Given("abc", 1, 2);
  host.status = "before";
  CopyText(c);
  EXPECT_EQ(host.clipboard, "bc");
  EXPECT_EQ(host.status, "");
  EXPECT_FALSE(c.st.textChanged);

  // Nothing selected: the clipboard is kept, but the status line is cleared all the same, unlike a
  // paste from an empty clipboard.
  Given("abc", 1, 0);
  host.clipboard = "kept";
  host.status = "before";
  CopyText(c);
  EXPECT_EQ(host.clipboard, "kept");
  EXPECT_EQ(host.status, "");
}

TEST_F(EditCommands, ClearEmptiesTheTextAndKeepsTheFile) {
  Given("text of a file");
  c.st.nav.SetList(0, {"/docs/a.txt"});
  host.title = "Nudax editor - /docs/a.txt - file #1 of 1";
  host.status = "before";
  ClearText(c);
  EXPECT_EQ(ed().text, "");
  EXPECT_TRUE(c.st.textChanged);
  EXPECT_EQ(c.st.CurrentPath(), "/docs/a.txt");
  EXPECT_EQ(host.title, "Nudax editor - /docs/a.txt - file #1 of 1");
  EXPECT_EQ(host.status, "before");
}

TEST_F(EditCommands, SelectAllSelectsTheWholeText) {
  for (std::string text : {"", "abc"}) {
    // Offset 1 would lie past the end of the empty text, so that case starts at 0.
    Given(text, text.empty() ? 0 : 1);
    host.status = "before";
    SelectAllText(c);
    EXPECT_EQ(ed().selStart, 0);
    EXPECT_EQ(ed().selLength, static_cast<Pos>(text.size()));
    EXPECT_EQ(host.status, "");

    Given(text);
    host.status = "before";
    // Focus is taken away first, so that finding it set afterwards shows the menu form gives it to
    // the editor.
    ed().focused = false;
    SelectAllMenu(c);
    EXPECT_EQ(ed().selStart, 0);
    EXPECT_EQ(ed().selLength, static_cast<Pos>(text.size()));
    EXPECT_TRUE(ed().focused);
    EXPECT_EQ(host.status, "before");
  }
}

TEST_F(EditCommands, CaseChangesWorkOnTheSelectionOnly) {
  const struct {
    void (*command)(Context&);
    std::string text;
    Pos start, length;
    bool utf8;
    std::string expected;
    bool changed;
    Pos caret;  // after the selection, with or without letters in it; nothing selected
  } cases[] = {
      {UppercaseSelection, "xab1cx", 1, 4, true, "xAB1Cx", true, 5},
      {LowercaseSelection, "XAB1CX", 1, 4, true, "Xab1cX", true, 5},
      {UppercaseSelection, "abc", 1, 0, true, "abc", false, 1},
      {UppercaseSelection, "a12", 1, 2, true, "a12", false, 3},
      {LowercaseSelection, "x-1 2.y", 1, 5, true, "x-1 2.y", false, 6},
      {UppercaseSelection, "aBC", 1, 2, true, "aBC", false, 3},  // already upper case
      {UppercaseSelection, "\xE9t\xE9", 0, 3, false, "\xC9T\xC9", true, 3},
      {UppercaseSelection, "\xC3\xA9t\xC3\xA9", 0, 5, true, "\xC3\x89T\xC3\x89", true, 5},
  };
  // Positions are bytes, so the caret is start + length in every row: 1 + 4 = 5, and 0 + 5 = 5 for
  // the UTF-8 word, whose two accented letters take two bytes each. The same word in Latin-1 is 3
  // bytes long.
  for (const auto& k : cases) {
    Given(k.text, k.start, k.length);
    ed().utf8 = k.utf8;
    host.status = "before";
    k.command(c);
    EXPECT_EQ(ed().text, k.expected) << k.text;
    // A selection that comes out the same, such as 12 or an already upper BC, must not mark the
    // text changed.
    EXPECT_EQ(c.st.textChanged, k.changed) << k.text;
    EXPECT_EQ(ed().selStart, k.caret) << k.text;
    EXPECT_EQ(ed().selLength, 0) << k.text;
    EXPECT_EQ(host.status, "before");
  }
}

TEST_F(EditCommands, DateGoesInAtTheCaretWithoutReplacingTheSelection) {
  host.date = "20/12/2026";
  Given("ab", 2);
  InsertDate(c);
  EXPECT_EQ(ed().text, "ab20/12/2026");
  // The date is 10 bytes, so the caret moves from 2 to 12; below it moves from 1 to 11, with the y
  // that was selected still following it.
  EXPECT_EQ(ed().selStart, 12);
  EXPECT_TRUE(c.st.textChanged);

  Given("xyz", 1, 1);
  host.status = "before";
  InsertDate(c);
  EXPECT_EQ(ed().text, "x20/12/2026yz");
  EXPECT_EQ(ed().selStart, 11);
  EXPECT_EQ(ed().selLength, 0);
  EXPECT_EQ(host.status, "before");
}

TEST_F(EditCommands, RemoveHtmlTagsSetsTheTextOnceAndMarksItChanged) {
  // In x>y<z the > stands before the <, so there is no tag to remove.
  const struct { std::string text, expected; } cases[] = {{"a<1>c", "ac"}, {"x>y<z", "x>y<z"}, {"no tags", "no tags"}};
  for (const auto& k : cases) {
    Given(k.text, 2, 1);
    int changes = 0;
    // This handler takes the place of the one the fixture installed, so besides counting it has to
    // raise textChanged itself.
    ed().onChanged = [&] {
      ++changes;
      c.st.textChanged = true;
    };
    // Set back for each text, so that the depth reached by one case cannot satisfy the check of
    // the next.
    host.maxBusyDepth = 0;
    host.status = "before";
    RemoveHtmlTags(c);
    EXPECT_EQ(ed().text, k.expected);
    // True also for the two texts that come out the same, unlike the case commands, which leave
    // the flag down then.
    EXPECT_TRUE(c.st.textChanged);
    EXPECT_EQ(ed().selStart, 0);
    EXPECT_EQ(ed().selLength, 0);
    EXPECT_LE(changes, 1);
    EXPECT_EQ(host.maxBusyDepth, 1);
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_EQ(host.status, "before");
  }
}

// Here neither the changed flag nor the busy state is touched, while a text without tags goes
// through both.
TEST_F(EditCommands, RemoveHtmlTagsOnAnEmptyTextDoesNothingAtAll) {
  Given("");
  RemoveHtmlTags(c);
  EXPECT_FALSE(c.st.textChanged);
  EXPECT_EQ(host.maxBusyDepth, 0);
}

TEST_F(EditCommands, UnderlineTogglesTheViewAndNeverTheText) {
  Given("abc", 1);
  ToggleUnderline(c);
  EXPECT_TRUE(c.underline);
  EXPECT_TRUE(host.checked["UnderlineMenu"]);
  EXPECT_TRUE(ed().underline);
  ToggleUnderline(c);
  EXPECT_FALSE(c.underline);
  EXPECT_FALSE(host.checked["UnderlineMenu"]);
  EXPECT_FALSE(ed().underline);
  // One refresh for each of the two toggles.
  EXPECT_EQ(ed().refreshes, 2);
  EXPECT_EQ(ed().text, "abc");
  EXPECT_FALSE(c.st.textChanged);
}

TEST(EditCommandFailures, AreReportedWithTheirNumbers) {
  const struct {
    void (*command)(Context&);
    std::string expected;
  } cases[] = {
      {CopyText, ErrorText(kSiteCopyText, "Clipboard busy")},
      {CutText, ErrorText(kSiteCutText, "Clipboard busy")},
      {CutButton, ""},  // the failure shows, then the button clears the status line
      {PasteText, ErrorText(kSitePasteText, "Clipboard busy")},
      {InsertDate, ErrorText(kSiteDate, "No date")},
  };
  for (const auto& k : cases) {
    // A new host and context for each row keep one command's status from passing for the next
    // one's.
    FailingHost host;
    Context c(host);
    host.ed.text = "abc";
    // Copy and cut leave the clipboard alone when nothing is selected, so without this byte their
    // failure would not happen.
    host.ed.selLength = 1;
    k.command(c);
    EXPECT_EQ(host.status, k.expected);
    EXPECT_EQ(host.ed.text, "abc") << "nothing is cut when the clipboard fails";
  }
}

}  // namespace
}  // namespace nudax
