// Which edits the undo history groups into one step, and where its save point goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "text/buffer/UndoHistory.h"

namespace nudax {
namespace {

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
    h.Record(t.start, std::string(std::size_t(t.removed), 'x'), t.text, t.kind);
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
  h.StepBack();
  EXPECT_TRUE(h.AtSavePoint());
  h.StepBack();
  EXPECT_FALSE(h.AtSavePoint());
  h.StepForward();
  EXPECT_TRUE(h.AtSavePoint());
  h.StepBack();
  h.Record(0, "", "z", EditKind::Command);  // the save point was in the dropped branch
  h.StepBack();
  EXPECT_FALSE(h.AtSavePoint());
  EXPECT_FALSE(h.CanUndo());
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
  h.Record(0, "", "c", EditKind::Typing);
  EXPECT_FALSE(h.CanRedo());
  const auto* step = h.StepBack();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->edits.size(), 1u);
  EXPECT_EQ(step->edits.front().inserted, "c");
}

// When memory runs short the oldest large step goes with every step before it; a step in use
// (not among the first `among`) and the steps undone stay, and the save point follows.
TEST(UndoHistoryTest, LetsGoOfTheOldestLargeStepWithWhatCameBefore) {
  const std::string large(std::size_t(UndoHistory::kLargeStepBytes), 'L');
  struct Case {
    const char* steps;  // s: a small edit, L: a large edit, W: a whole text; each applied
    int undone;         // steps undone after them
    int savePointAt;    // steps applied at the save point
    std::size_t among;  // how many of the applied the drop may take
    std::size_t wantDropped;
    bool wantAtSavePointAfterUndos;  // undoing what is left comes back to the save point
  } cases[] = {
      {"sWsLs", 0, 5, 5, 2, false}, {"sWsLs", 0, 0, 5, 2, false}, {"sWsLs", 0, 3, 5, 2, false},
      {"ssLs", 0, 4, 4, 3, false},  {"sWs", 1, 2, 2, 2, true},    {"Ws", 0, 2, 1, 1, false},
      {"sW", 0, 2, 1, 0, false},    {"sss", 0, 0, 3, 0, true},    {"LL", 0, 2, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.steps) + " among " + std::to_string(k.among));
    UndoHistory h;
    std::size_t applied = 0;
    for (const char* c = k.steps; *c; ++c, ++applied) {
      if (int(applied) == k.savePointAt) h.SetSavePoint();
      if (*c == 'W') {
        h.PrepareWhole();
        auto text = std::make_unique<GapBuffer>();
        text->Assign(large);
        h.CommitWhole(std::move(text));
      } else {
        h.Record(0, *c == 'L' ? large : "x", "y", EditKind::Command);
      }
    }
    if (int(applied) == k.savePointAt) h.SetSavePoint();
    for (int u = 0; u < k.undone; ++u) h.StepBack();
    const std::size_t done = h.Done();
    EXPECT_EQ(h.DropOldestLarge(k.among), k.wantDropped);
    EXPECT_EQ(h.Done(), done - k.wantDropped);
    for (int u = 0; u < k.undone; ++u) EXPECT_NE(h.StepForward(), nullptr);
    EXPECT_FALSE(h.CanRedo());
    while (h.CanUndo()) h.StepBack();
    EXPECT_EQ(h.AtSavePoint(), k.wantAtSavePointAfterUndos);
  }
}

}  // namespace
}  // namespace nudax
