// The drop-mode table: the DragNDrop menu and the label read it, and a drop acts by its rows.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/MenuTable.h"
#include "dragdrop/DropCommands.h"
#include "dragdrop/DropModeTable.h"
#include "support/FakeHost.h"

namespace nudax {
namespace {

TEST(DropModeTable, HasOneRowPerModeInMenuOrder) {
  const DropMode order[] = {DropMode::OpenFiles,   DropMode::DeleteFiles, DropMode::InsertFiles,
                            DropMode::InsertLinks, DropMode::UnixToDos,   DropMode::DosToUnix};
  auto rows = DropModeTable();
  // An assertion that stops the test, because the loop indexes order by the table's size and a
  // longer table would read past its end.
  ASSERT_EQ(rows.size(), std::size(order));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].mode, order[i]) << i;
    EXPECT_NE(rows[i].act, nullptr) << i;
  }
  // Row 4 is UnixToDos. The menu caption and the label are separate texts, so changing one does
  // not change the other.
  EXPECT_EQ(rows[4].caption, "Unix file(s) -> Dos file(s)");
  EXPECT_EQ(rows[4].label, "DnD = Unix To Dos");
}

// The rows must follow the DragNDropMenu entry without a gap, each menu item agreeing with its row
// in name, caption and mode.
TEST(DropModeTable, TheDragNDropMenuHoldsTheRowsInOrder) {
  auto menu = MenuTable();
  size_t at = 0;
  while (at < menu.size() && menu[at].name != "DragNDropMenu") ++at;
  // If the heading is not found, at equals the menu's size and the reads below would be out of
  // range.
  ASSERT_LT(at, menu.size());
  for (const DropModeRow& row : DropModeTable()) {
    // Steps before reading, so the first row is compared with the entry right after the heading.
    ++at;
    ASSERT_LT(at, menu.size());
    EXPECT_EQ(menu[at].kind, MenuKind::DropModeItem) << row.menuName;
    EXPECT_EQ(menu[at].name, row.menuName);
    EXPECT_EQ(menu[at].caption, row.caption);
    EXPECT_EQ(menu[at].dropMode, row.mode);
    EXPECT_EQ(menu[at].shortcut, "");
  }
  // The entry after the last row must already be the next menu, so a drop mode item without a row
  // fails here.
  ASSERT_LT(at + 1, menu.size());
  EXPECT_EQ(menu[at + 1].name, "HelpMenu");
}

TEST(DropModeTable, ChoosingAModeMovesTheCheckMarkAndLabel) {
  test_support::Fixture f;
  Drops drops;
  for (const DropModeRow& chosen : DropModeTable()) {
    ChooseDropMode(f.c, drops, chosen.mode);
    EXPECT_EQ(drops.mode, chosen.mode);
    EXPECT_EQ(f.host.dndLabel, chosen.label);
    // Looks at every row after every choice, so a check mark left on the mode chosen before is
    // caught too.
    for (const DropModeRow& other : DropModeTable())
      EXPECT_EQ(f.host.checked[std::string(other.menuName)], other.mode == chosen.mode) << other.menuName;
  }
}

// A drop acts by the row of the chosen mode, and reports a failure with that row's number.
TEST(LookForFiles, ActsByTheRowOfTheChosenModeAndReportsWithItsSite) {
  // Static, so that the row's function can write to it without a capture.
  static std::vector<std::string> seen;
  // Rows of the test's own instead of DropModeTable(), so the action and the reported number 72
  // can only come from the rows passed in.
  static const DropModeRow rows[] = {
      {DropMode::OpenFiles, "", "", "", 71, [](Context&, const std::vector<std::string>& p) { seen = p; }},
      {DropMode::InsertLinks, "", "", "", 72,
       [](Context&, const std::vector<std::string>&) { throw std::runtime_error("broken"); }},
  };
  test_support::Fixture f;
  Drops drops;
  drops.mode = DropMode::OpenFiles;
  drops.queue.push_back({"/a", "/b"});
  LookForFiles(f.c, drops, rows);
  EXPECT_EQ(seen, (std::vector<std::string>{"/a", "/b"}));
  // An action that succeeds and reports nothing leaves the status alone: LookForFiles adds no
  // report of its own.
  EXPECT_EQ(f.host.status, "");

  drops.mode = DropMode::InsertLinks;
  drops.queue.push_back({"/c"});
  LookForFiles(f.c, drops, rows);
  EXPECT_EQ(f.host.status, "Error(72): \"broken\"");
  // The drop leaves the queue even though its action threw, so the next call does not run it
  // again.
  EXPECT_TRUE(drops.queue.empty());

  // A mode without a row.
  drops.mode = DropMode::DosToUnix;
  drops.queue.push_back({"/d"});
  LookForFiles(f.c, drops, rows);
  // With no row there is no number to report, so the message is a general one, and the drop is
  // still used up.
  EXPECT_EQ(f.host.status, "Internal program error");
  EXPECT_TRUE(drops.queue.empty());
}

}  // namespace
}  // namespace nudax
