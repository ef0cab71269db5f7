// Every way text goes in at the caret, from a menu or from a drop, refuses to grow the text past
// what the editor holds, and changes nothing then.
#include <gtest/gtest.h>

#include <functional>

#include "dragdrop/DropCommands.h"
#include "dragdrop/DropModeTable.h"
#include "edit/EditCommands.h"
#include "files/Insertion.h"
#include "files/TextLimits.h"
#include "filetools/FileToolCommands.h"
#include "links/LinkCommands.h"
#include "model/Report.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace nudax {
namespace {

using test_support::Chosen;

// An editor with room for only a few more bytes.
class NearlyFullEditor : public test_support::FakeEditor {
 public:
  // Length() reports the limit less 8 bytes whatever text holds, so the limit is reached without
  // building a huge text: 8 more bytes fit, 9 do not.
  static constexpr Pos kRoom = 8;
  Pos Length() const override { return kMaxTextLength - kRoom; }
};

class NearlyFullHost : public test_support::FakeHost {
 public:
  NearlyFullEditor full;
  // Commands reach the editor through editor(), so the tests set and read the text in full, not in
  // the ed of the base class.
  Editor& editor() override { return full; }
};

constexpr const char* kTooLarge = "The text would be larger than the editor holds";

TEST(InsertAtCaret, EveryInsertionRefusesToOverfillTheEditor) {
  test_support::TempDir dir;
  const std::string file = dir.Write("ten.txt", "0123456789");
  // Wraps a drop as a function of the context alone, so drops and menu commands run from one
  // table. It captures copies because it runs after the call that made it has returned.
  const auto drop = [](DropMode mode, std::vector<std::string> paths) {
    return [mode, paths](Context& c) {
      Drops drops;
      ChooseDropMode(c, drops, mode);
      drops.queue.push_back(paths);
      LookForFiles(c, drops, DropModeTable());
    };
  };
  struct Case {
    const char* what;
    std::function<void(Context&)> run;
    // The number the refusal is reported with. A dropped file or link expects the same one as its
    // menu command.
    int site;
  } cases[] = {
      {"Paste", PasteText, kSitePasteText},
      {"Date", InsertDate, kSiteDate},
      {"Dir", Dir, kSiteDir},
      {"Insert Link(s)", InsertLinks, kSiteInsertLinks},
      {"Insert File(s)", InsertFiles, kSiteInsertFileAtCursor},
      {"dropped links", drop(DropMode::InsertLinks, {file}), kSiteInsertLinks},
      {"dropped files", drop(DropMode::InsertFiles, {file}), kSiteInsertFileAtCursor},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    NearlyFullHost host;
    Context c(host);
    host.full.text = "ab";
    host.full.selStart = 1;
    // The clipboard, the date and the file are ten bytes each, two more than the room left. All
    // are set for every case, and each command takes what it needs.
    host.clipboard = "0123456789";
    host.date = "20/12/2026";
    host.choices.push_back(Chosen(dir.path(), {"ten.txt"}));
    k.run(c);
    EXPECT_EQ(host.status, ErrorText(k.site, kTooLarge));
    EXPECT_EQ(host.full.text, "ab");
    // A refused insertion must not mark the text as changed either, or the user would be asked to
    // save an edit that never happened.
    EXPECT_FALSE(c.st.textChanged);
  }
}

// The limit itself is allowed: 8 bytes into a room of 8 bring the text exactly to kMaxTextLength.
TEST(InsertAtCaret, ATextThatJustFitsGoesIn) {
  NearlyFullEditor ed;
  ed.text = "ab";
  ed.selStart = 1;
  // The result is where the insertion began, 1, while the caret moves behind the new text, to 1 +
  // 8 = 9.
  EXPECT_EQ(InsertAtCaret(ed, std::string(NearlyFullEditor::kRoom, 'x')), 1);
  EXPECT_EQ(ed.text, "a" + std::string(NearlyFullEditor::kRoom, 'x') + "b");
  EXPECT_EQ(ed.selStart, 1 + NearlyFullEditor::kRoom);
}

}  // namespace
}  // namespace nudax
