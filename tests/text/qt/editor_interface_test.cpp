// The control as the commands use it: bytes in and out, the selection, inserting beside the
// caret, loading a new text, and a text too large for memory refused with the shown text kept.
#include <gtest/gtest.h>

#include <stdexcept>

#include "EditorFixture.h"
#include "support/EditorContract.h"
#include "text/view/EditorMessages.h"

namespace nudax {
namespace {

class Interface : public test_support::EditorFixture {};

// The same table the command tests' fake editor is held to (tests/text/view/editor_contract_test.cpp).
TEST_F(Interface, TheControlHoldsToTheEditorContract) {
  for (const test_support::ContractCase& k : test_support::EditorContract()) {
    ed->LoadText(k.text);
    EXPECT_EQ(k.act(*ed), k.observed) << k.name;
    EXPECT_EQ(Text(), k.after) << k.name;
    EXPECT_EQ(ed->SelStart(), k.selStart) << k.name;
    EXPECT_EQ(ed->SelLength(), k.selLength) << k.name;
  }
}

TEST_F(Interface, InsertMovesOnlyWhatComesAfterIt) {
  struct Case {
    Pos anchor, caret, at;
    Pos wantAnchor, wantCaret;
  } cases[] = {
      {1, 1, 3, 1, 1},  // before the insertion
      {3, 3, 3, 3, 3},  // at it: stays in front
      {4, 4, 3, 6, 6},  // after it: moves with its text
      {1, 5, 3, 1, 7},  // a selection around it grows
  };
  for (const Case& k : cases) {
    ed->SetText("abcdef");
    Select(k.anchor, k.caret);
    ed->Insert(k.at, "XY");
    EXPECT_EQ(Text(), "abcXYdef");
    EXPECT_EQ(ed->Anchor(), k.wantAnchor) << k.at;
    EXPECT_EQ(ed->Caret(), k.wantCaret) << k.at;
  }
}

TEST_F(Interface, SelectionAndWholeTextOperationsWorkOnBytes) {
  ed->SetText(std::string("ab\0cd\xe9", 6));
  EXPECT_EQ(ed->encoding(), Encoding::Latin1);
  EXPECT_EQ(ed->SelStart(), 0);
  ed->SetSelStart(1);
  ed->SetSelLength(3);
  EXPECT_EQ(ed->SelText(), std::string("b\0c", 3));
  ed->SetSelText(std::string("X\0Y\r", 4));
  EXPECT_EQ(Text(), std::string("aX\0Y\rd\xe9", 7));
  EXPECT_EQ(ed->SelStart(), 5);
  EXPECT_EQ(ed->SelLength(), 0);
  ed->SetSelStart(100);  // clamped to the end
  EXPECT_EQ(ed->SelStart(), 7);
  ed->SetSelStart(2);
  ed->SetSelLength(100);
  EXPECT_EQ(ed->SelLength(), 5);
  // One undo step for each command's change.
  ed->Undo();
  EXPECT_EQ(Text(), std::string("ab\0cd\xe9", 6));
  ed->SendSelectAllKey();
  EXPECT_EQ(ed->SelLength(), 6);
  EXPECT_TRUE(ed->hasFocus());
}

TEST_F(Interface, ALoadIsANewDocumentAtItsSavePoint) {
  ed->SetText("old");
  events.clear();
  changes = 0;
  {
    auto load = ed->NewLoad(6);
    load->Append("new ");
    load->Append("text");
    EXPECT_EQ(Text(), "old");  // shown only once committed
    load->Commit();
  }
  EXPECT_EQ(Text(), "new text");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"Save:1"}));
  EXPECT_FALSE(ed->isUndoAvailable());
  EXPECT_EQ(ed->SelStart(), 0);
  // A load dropped half-way leaves the shown text.
  {
    auto load = ed->NewLoad(3);
    load->Append("abc");
  }
  EXPECT_EQ(Text(), "new text");
}

// A load read straight into the document's room, in pieces, past the size it was told (a file that
// grew while it was read) and with pieces that fill less than the room asked.
TEST_F(Interface, ALoadReadInPlaceHoldsEveryPieceInOrder) {
  Load("old");
  std::string want;
  {
    auto load = ed->NewLoad(5000);
    for (int i = 0; i < 40; ++i) {
      const std::string piece(std::size_t(100 + i * 37), char('a' + i % 26));
      char* room = load->Room(piece.size() + std::size_t(i % 3) * 50);
      piece.copy(room, piece.size());
      load->Added(piece.size());
      want += piece;
      if (i % 7 == 0) {
        load->Append("|");
        want += "|";
      }
    }
    EXPECT_EQ(Text(), "old");
    load->Commit();
  }
  EXPECT_EQ(Text(), want);
  EXPECT_EQ(ed->LineCount(), 1);
}

TEST_F(Interface, ATextTooLargeForMemoryIsRefusedAndTheShownTextKept) {
  Load("kept");
  try {
    auto load = ed->NewLoad(Pos{1} << 60);
    load->Append("x");
    load->Commit();
    FAIL() << "a load of 2^60 bytes was taken";
  } catch (...) {
    EXPECT_EQ(FailureText(std::current_exception()), messages::kTooLargeForMemory);
  }
  EXPECT_EQ(Text(), "kept");
}

TEST_F(Interface, AWholeTextOfAnySizeIsOneUndoStep) {
  // Set as a view of it, or taken over as a built string; 9 MiB, past what a copy would cost.
  const std::string large(Pos{9} << 20, 'a');
  for (const bool take : {false, true}) {
    auto set = [&](std::string text) {
      if (take)
        ed->TakeText(std::move(text));
      else
        ed->SetText(text);
    };
    Load("small");
    set("other");
    EXPECT_TRUE(ed->isUndoAvailable()) << take;
    EXPECT_EQ(Text(), "other");
    set(large);
    EXPECT_TRUE(ed->isUndoAvailable()) << take;
    EXPECT_EQ(ed->Length(), Pos(large.size()));
    EXPECT_EQ(ed->SelStart(), 0);
    ed->Insert(3, "typed");
    EXPECT_EQ(Text().substr(0, 10), "aaatypedaa");
    ed->Undo();
    ed->Undo();
    EXPECT_EQ(Text(), "other") << take;
    ed->Redo();
    EXPECT_EQ(ed->Length(), Pos(large.size())) << take;
  }
}

}  // namespace
}  // namespace nudax
