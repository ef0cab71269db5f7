/*
 * Runs the question about an unsaved text, and the commands that ask it, against a scripted host.
 * A test queues the answers and file names a user would give, makes one call, and then compares
 * the boxes shown, the status, the changed flag and the file on disk. Queues, recorded boxes and
 * flag all live in the Fixture, so table cases build a new one per round. The last tests check
 * what a mouse click and the first load leave in that same state.
 */
#include <gtest/gtest.h>

#include "app/LifecycleCommands.h"
#include "files/FileCommands.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Chosen;
using test_support::Fixture;
using test_support::ReadFile;
using test_support::TempDir;

// A changed text shown from path (or without a file when path is "").
void ShowChanged(Fixture& f, const std::string& path, const std::string& text) {
  // The path goes into the list and into shownPath, while the disk is not touched, so a file at
  // path keeps its old content until a save. An empty path still makes a list of one entry, as a
  // text without a file has.
  f.c.st.nav.SetList(0, {path});
  f.c.st.shownPath = path;
  f.host.ed.SetText(text);
  f.c.st.textChanged = true;
}

// The result says whether the caller may go on: Yes and No allow it, Cancel does not. No leaves
// the flag set, since the text is still unsaved.
TEST(AskToSave, TheThreeAnswers) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "old");
  struct Case {
    Answer answer;
    bool result, changed;
    std::string file;
  } cases[] = {
      {Answer::Yes, true, false, "new"},
      {Answer::No, true, true, "old"},
      {Answer::Cancel, false, true, "old"},
  };
  for (const auto& k : cases) {
    Fixture f;
    // The round with Yes has overwritten the file with "new", so the old content is put back for
    // the next round.
    dir.Write("a.txt", "old");
    ShowChanged(f, path, "new");
    f.host.answers = {k.answer};
    EXPECT_EQ(AskToSave(f.c, path), k.result);
    EXPECT_EQ(f.c.st.textChanged, k.changed);
    EXPECT_EQ(ReadFile(path), k.file);
    ASSERT_EQ(f.host.boxes.size(), 1u);
    EXPECT_EQ(f.host.boxes[0].prompt, "Text has been changed. Save file \"" + path + "\"?");
    EXPECT_EQ(f.host.boxes[0].buttons, Buttons::YesNoCancelQuestion);
    EXPECT_EQ(f.host.boxes[0].title, "");  // the box shows the program's own title
  }
}

TEST(AskToSave, AFailedSaveAsksWhetherToGoOn) {
  TempDir dir;
  // The parent folders do not exist, so the save fails whatever rights the user has.
  const std::string path = dir / "no/such/folder/a.txt";
  // The first element is spelled out as a pair to give the list its type; the second is converted
  // to it.
  for (auto [answer, result] : {std::pair{Answer::Yes, true}, {Answer::No, false}}) {
    Fixture f;
    ShowChanged(f, path, "text");
    f.host.answers = {Answer::Yes, answer};
    EXPECT_EQ(AskToSave(f.c, path), result);
    EXPECT_TRUE(f.c.st.textChanged);
    ASSERT_EQ(f.host.boxes.size(), 2u);
    EXPECT_EQ(f.host.boxes[1].prompt, "Failed to save file \"" + path + "\". Continue?");
    EXPECT_EQ(f.host.boxes[1].buttons, Buttons::YesNoExclamation);
    // Taken from the history, so that a later status text could not hide it.
    EXPECT_EQ(f.host.statusHistory.at(0), "Error(5): \"No such file or directory\"");
  }
}

TEST(AskToSave, ATextWithoutFileIsSavedUnderAChosenName) {
  TempDir dir;
  Fixture f;
  ShowChanged(f, "", "unsaved work");
  f.host.answers = {Answer::Yes};
  f.host.choices.push_back(Chosen(dir.path(), {"kept.txt"}));
  EXPECT_TRUE(AskToSave(f.c, ""));
  EXPECT_EQ(ReadFile(dir / "kept.txt"), "unsaved work");
  EXPECT_EQ(f.host.dialogs.at(0).title, "Save File As");
  EXPECT_EQ(f.host.dialogs.at(0).flags, FileChooserFlags::OneName);
  EXPECT_FALSE(f.c.st.textChanged);
  EXPECT_EQ(f.c.st.CurrentPath(), dir / "kept.txt");
}

TEST(AskToSave, ACancelledNameCountsAsAFailedSave) {
  Fixture f;
  ShowChanged(f, "", "unsaved work");
  f.host.answers = {Answer::Yes, Answer::No};
  // A closed dialog gives no name, so the second question shows an empty one, and the No to it
  // stops the caller.
  f.host.choices.push_back(test_support::Cancelled());
  EXPECT_FALSE(AskToSave(f.c, ""));
  ASSERT_EQ(f.host.boxes.size(), 2u);
  EXPECT_EQ(f.host.boxes[1].prompt, "Failed to save file \"\". Continue?");
  EXPECT_TRUE(f.c.st.textChanged);
}

TEST(AskToSave, AFailingPromptReportsAndKeepsTheText) {
  Fixture f;
  ShowChanged(f, "/x", "t");
  // No scripted answer: the fake box fails.
  EXPECT_FALSE(AskToSave(f.c, "/x"));
  // Just the start is compared, as the words after it come from the fake box.
  EXPECT_EQ(f.host.status.rfind("Error(9): \"", 0), 0u);
}

TEST(Exit, EndsAtOnceOrAfterTheSavePrompt) {
  struct Case {
    bool changed;
    std::vector<Answer> answers;
    bool ended;
    size_t boxes;
  } cases[] = {
      {false, {}, true, 0},
      {true, {Answer::No}, true, 1},
      {true, {Answer::Cancel}, false, 1},
  };
  for (const auto& k : cases) {
    Fixture f;
    f.host.ed.SetText("text");
    f.c.st.textChanged = k.changed;
    // Copies the case's answers into the host's own queue.
    f.host.answers.assign(k.answers.begin(), k.answers.end());
    ExitCommand(f.c);
    EXPECT_EQ(f.host.ended, k.ended);
    EXPECT_EQ(f.host.boxes.size(), k.boxes);
    EXPECT_EQ(f.host.ed.text, "text");
  }
}

TEST(SavePrompt, CancelKeepsTheTextAndOnlyAChangedTextAsks) {
  Fixture f;
  f.c.st.textChanged = true;
  f.host.answers = {Answer::Cancel};
  EXPECT_FALSE(SavePromptPasses(f.c));
  f.host.answers = {Answer::No};
  EXPECT_TRUE(SavePromptPasses(f.c));
  f.c.st.textChanged = false;
  EXPECT_TRUE(SavePromptPasses(f.c));  // no question
  // Three calls but two boxes: the last call, with the flag cleared, passed without asking.
  EXPECT_EQ(f.host.boxes.size(), 2u);
}

TEST(MouseUp, EmptiesTheStatusAndLeavesTheChangedFlagAlone) {
  // Both values are tried, because a handler that set or cleared the flag would pass with one of
  // them.
  for (bool changed : {false, true}) {
    Fixture f;
    f.host.status = "Opened";
    f.c.st.textChanged = changed;
    EditorMouseUp(f.c);
    EXPECT_EQ(f.host.status, "");
    EXPECT_EQ(f.c.st.textChanged, changed);
  }
}

TEST(Load, GivesTheFirstState) {
  Fixture f;
  LoadState(f.c);
  EXPECT_EQ(f.host.title, "Nudax editor");
  EXPECT_EQ(f.host.levelLabel, "0");
  EXPECT_EQ(f.host.clipboard, "");
  EXPECT_FALSE(f.c.st.textChanged);
  // Even before a file is opened there is one list, and its current path is empty.
  EXPECT_EQ(f.c.st.nav.Lists().Size(), 1);
  EXPECT_EQ(f.c.st.CurrentPath(), "");
}

}  // namespace
}  // namespace nudax
