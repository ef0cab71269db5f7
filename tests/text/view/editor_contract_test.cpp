// The command tests' fake editor holds to the same table of the Editor contract as the control
// (tests/text/qt/editor_interface_test.cpp runs it there).
#include <gtest/gtest.h>

#include "support/EditorContract.h"
#include "support/FakeHost.h"

namespace nudax::test_support {
namespace {

TEST(EditorContract, TheFakeEditorMovesItsCaretAndViewAsTheControlDoes) {
  for (const ContractCase& k : EditorContract()) {
    FakeEditor ed;
    ed.LoadText(k.text);
    EXPECT_EQ(k.act(ed), k.observed) << k.name;
    EXPECT_EQ(ed.Text(), k.after) << k.name;
    EXPECT_EQ(ed.SelStart(), k.selStart) << k.name;
    EXPECT_EQ(ed.SelLength(), k.selLength) << k.name;
  }
}

}  // namespace
}  // namespace nudax::test_support
