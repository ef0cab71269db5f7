// The places the window gives the caret (after following a link, after a reload, back up a level)
// stand at character boundaries, so the next key and a save keep the file whole.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "files/FileCommands.h"
#include "files/MoveCommands.h"
#include "files/OutsideChangeCommands.h"
#include "support/TempDir.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::ReadFile;
using test_support::TempDir;

const std::string kE = "\xC3\xA9";  // é

class CaretPlaces : public test_support::WindowFixture {
 protected:
  TempDir dir;
  // Types x as the keyboard does and saves with Ctrl+S.
  void TypeAndSave() {
    QTest::keyClicks(&ed(), "x");
    QTest::keyClick(&ed(), Qt::Key_S, Qt::ControlModifier);
  }
  // Shows a page linking `name` and follows the link with Ctrl+Enter.
  void Follow(const std::string& name) {
    const std::string page = "<a href=\"" + name + "\">the file</a>\n";
    OpenPathList(c(), {dir.Write("index.htm", page)});
    ed().SetSelStart(static_cast<Pos>(page.find("the file")));
    QTest::keyClick(&ed(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(c().st.nav.Level(), 1) << name;
  }
};

TEST_F(CaretPlaces, AFollowedLinkPutsTheCaretAfterTheFirstCharacterWhateverItsLength) {
  struct Case {
    const char* name;
    std::string bytes, saved;
  } cases[] = {
      {"bom.txt", "\xEF\xBB\xBFhello\n", "\xEF\xBB\xBFxhello\n"},
      {"emoji.txt", "\xF0\x9F\x98\x80 smile\n", "\xF0\x9F\x98\x80x smile\n"},
      {"crlf.txt", "\r\nsecond\r\n", "\r\nxsecond\r\n"},
      {"accent.txt", "e\xCC\x81t\xC3\xA9\n", "e\xCC\x81xt\xC3\xA9\n"},
      {"plain.txt", "abc\n", "axbc\n"},
  };
  for (const Case& k : cases) {
    const std::string path = dir.Write(k.name, k.bytes);
    Follow(k.name);
    TypeAndSave();
    EXPECT_EQ(ReadFile(path), k.saved) << k.name;
    EXPECT_FALSE(c().st.textChanged) << k.name;
    UpOneLevel(c());
  }
}

TEST_F(CaretPlaces, AReloadKeepsTheCaretOnABoundaryOfTheNewText) {
  const std::string path = dir.Write("t.txt", kE + kE + kE);
  OpenPathList(c(), {path});
  ed().SetSelStart(2);  // after the first é
  dir.Write("t.txt", "a" + kE + kE + kE);
  ShownFileChanged(c(), path);
  ASSERT_EQ(ed().Length(), 7);
  TypeAndSave();
  EXPECT_EQ(ReadFile(path), "ax" + kE + kE + kE);
}

TEST_F(CaretPlaces, GoingBackUpToAChangedPageKeepsTheCaretOnABoundary) {
  dir.Write("t.txt", "t\n");
  Follow("t.txt");  // the caret was left at 16, in the link
  std::string many;
  for (int i = 0; i < 12; ++i) many += kE;
  const std::string index = dir.Write("index.htm", "a" + many);  // 16 is inside the eighth é
  UpOneLevel(c());
  ASSERT_EQ(ed().Length(), 25);
  TypeAndSave();
  EXPECT_EQ(ReadFile(index), "a" + many.substr(0, 14) + "x" + many.substr(14));
}

}  // namespace
}  // namespace nudax
