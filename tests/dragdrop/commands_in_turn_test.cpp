// A command started while a drop is handled (a click on Next file as the drop's report lets
// events run) waits for the drop to end: what was dropped goes only into the text it was dropped on.
#include <gtest/gtest.h>

#include "dragdrop/DropCommands.h"
#include "dragdrop/DropModeTable.h"
#include "files/MoveCommands.h"
#include "files/ShowFile.h"
#include "model/CommandRunner.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Fixture;
using test_support::ReadFile;
using test_support::TempDir;

TEST(CommandsInTurn, NextFileDuringAnInsertFilesDropWaitsForTheDrop) {
  TempDir dir;
  const std::string index = dir.Write("index.htm", "<p>index</p>"), other = dir.Write("other.txt", "other");
  const std::string a = dir.Write("a.txt", "AAA"), b = dir.Write("b.txt", "BBB");
  Fixture f;
  CommandRunner runner;
  Drops drops;
  f.c.st.nav.SetList(0, {index, other});
  ASSERT_TRUE(ShowFile(f.c, index));
  ASSERT_EQ(f.host.ed.text, "<p>index</p>");
  drops.mode = DropMode::InsertFiles;
  drops.queue.push_back({a, b});
  f.host.ed.SetSelStart(0);

  // The click on Next file arrives with the first report of the drop, while a.txt goes in.
  bool clicked = false;
  f.host.onProcessEvents = [&] {
    if (clicked) return;
    clicked = true;
    runner.Run([&] { NextFile(f.c); });
  };
  f.host.answers.push_back(Answer::No);  // the save question of Next file: the inserted text goes
  runner.Run([&] { LookForFiles(f.c, drops, DropModeTable()); });

  ASSERT_TRUE(clicked);
  // Both files went in before the save question, which then threw them away with the text.
  const auto& said = f.host.statusHistory;
  EXPECT_NE(std::find(said.begin(), said.end(), messages::Inserted(b, 3)), said.end());
  ASSERT_EQ(f.host.boxes.size(), 1u);
  EXPECT_NE(f.host.boxes[0].prompt.find(index), std::string::npos);  // asked about index.htm
  EXPECT_EQ(f.c.st.CurrentPath(), other);
  EXPECT_EQ(f.host.ed.text, "other");
  EXPECT_FALSE(f.c.st.textChanged);
  EXPECT_EQ(ReadFile(other), "other");
  EXPECT_EQ(ReadFile(index), "<p>index</p>");
}

}  // namespace
}  // namespace nudax
