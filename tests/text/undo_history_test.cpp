// Which edits the undo history groups into one step, and where its save point goes.
#include <gtest/gtest.h>

#include "text/UndoHistory.h"

namespace nudax::text {
namespace {

// Feeds edits straight to an UndoHistory, with no document behind it, so positions and removed
// lengths are written out by hand. Grouping is judged by how often StepBack gives a step before it
// returns null. The later tests walk one history back and forth, where the order of Record,
// SetSavePoint and the steps decides the outcome.
struct Typed {
  Pos start;
  Pos removed;
  const char* text;
  EditKind kind;
};

// The number of steps a run of edits makes.
int Steps(const std::vector<Typed>& edits, bool closeAfterFirst = false) {
  UndoHistory h;
  bool first = true;
  for (const Typed& t : edits) {
    // Only the length of the removed bytes varies, so they are made up of 'x'; a count of 0 is a
    // pure insertion.
    h.Record(t.start, std::string(std::size_t(t.removed), 'x'), t.text, t.kind);
    // Closing after the first edit splits two keystrokes that would otherwise join, giving 2 steps
    // instead of 1.
    if (first && closeAfterFirst) h.CloseGroup();
    first = false;
  }
  int steps = 0;
  while (h.StepBack()) ++steps;
  return steps;
}

TEST(UndoHistoryTest, GroupsTyping) {
  constexpr EditKind T = EditKind::Typing, C = EditKind::Command;
  struct Case {
    const char* what;
    std::vector<Typed> edits;
    int steps;
  } cases[] = {
      {"a word", {{0, 0, "a", T}, {1, 0, "b", T}, {2, 0, "c", T}}, 1},
      {"a word and the spaces after it", {{0, 0, "a", T}, {1, 0, " ", T}, {2, 0, " ", T}}, 1},
      {"two words", {{0, 0, "a", T}, {1, 0, " ", T}, {2, 0, "b", T}}, 2},
      {"a line end closes", {{0, 0, "a", T}, {1, 0, "\n", T}, {2, 0, "b", T}}, 2},
      {"CR LF closes", {{0, 0, "a", T}, {1, 0, "\r\n", T}, {3, 0, "b", T}}, 2},
      {"backspaces join", {{0, 0, "a", T}, {1, 0, "b", T}, {1, 1, "", T}, {0, 1, "", T}}, 1},
      {"typing elsewhere", {{0, 0, "a", T}, {5, 0, "b", T}}, 2},
      {"commands are steps", {{0, 0, "a", C}, {1, 0, "b", C}}, 2},
      {"a command ends typing", {{0, 0, "a", T}, {1, 0, "b", C}, {2, 0, "c", T}}, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(Steps(c.edits), c.steps) << c.what;
  EXPECT_EQ(Steps({{0, 0, "a", T}, {1, 0, "b", T}}, true), 2) << "a pause";
}

TEST(UndoHistoryTest, SavePoint) {
  UndoHistory h;
  EXPECT_TRUE(h.AtSavePoint());
  h.Record(0, "", "a", EditKind::Command);
  EXPECT_FALSE(h.AtSavePoint());
  h.SetSavePoint();
  h.Record(1, "", "b", EditKind::Typing);
  h.Record(2, "", "c", EditKind::Typing);  // not joined into the step before the save point
  // "b" and "c" form one step, so a single StepBack lands on the save point just after "a".
  h.StepBack();
  EXPECT_TRUE(h.AtSavePoint());
  h.StepBack();
  EXPECT_FALSE(h.AtSavePoint());
  h.StepForward();
  EXPECT_TRUE(h.AtSavePoint());
  // Goes back before "a", so that recording "z" drops the branch that holds the save point and no
  // stepping can reach it again.
  h.StepBack();
  h.Record(0, "", "z", EditKind::Command);  // the save point was in the dropped branch
  h.StepBack();
  EXPECT_FALSE(h.AtSavePoint());
  EXPECT_FALSE(h.CanUndo());
  // The argument decides whether the fresh history counts as saved.
  h.Reset(true);
  EXPECT_TRUE(h.AtSavePoint());
  h.Reset(false);
  EXPECT_FALSE(h.AtSavePoint());
}

TEST(UndoHistoryTest, TypingAfterUndoStartsAGroup) {
  UndoHistory h;
  h.Record(0, "", "a", EditKind::Typing);
  h.Record(1, "", "b", EditKind::Typing);
  ASSERT_NE(h.StepBack(), nullptr);
  // The StepBack above took "a" and "b" together; "c" must neither join that undone step nor leave
  // it to be redone.
  h.Record(0, "", "c", EditKind::Typing);
  EXPECT_FALSE(h.CanRedo());
  const auto* step = h.StepBack();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->size(), 1u);
  EXPECT_EQ(step->front().inserted, "c");
}

}  // namespace
}  // namespace nudax::text
