// Emptying the editor for a text without a file starts a new undo history in the real control, so
// undo never brings back another file's text, let alone as unchanged.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "files/FileCommands.h"
#include "files/MoveCommands.h"
#include "files/ShowFile.h"
#include "model/Report.h"
#include "support/TempDir.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::TempDir;

class NewHistory : public test_support::WindowFixture {};

TEST_F(NewHistory, UndoAfterTheEditorIsEmptiedBringsNothingBack) {
  struct Case {
    const char* what;
    std::function<void(Context&, const std::string&)> empty;  // shows path, then empties the editor
  } cases[] = {
      {"New",
       [](Context& c, const std::string& path) {
         OpenPathList(c, {path});
         NewFile(c);
       }},
      {"Delete Current File of the only entry",
       [](Context& c, const std::string& path) {
         OpenPathList(c, {path});
         DeleteCurrentFile(c);
       }},
      {"Up onto an entry without a file",
       [](Context& c, const std::string& path) {
         NewFile(c);
         c.st.nav.SetList(1, {path});
         SetLevel(c, 1);
         ASSERT_TRUE(ShowFile(c, path));
         UpOneLevel(c);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    TempDir dir;
    const std::string path = dir.Write("a.txt", "the other file's text");
    k.empty(c(), path);
    ASSERT_EQ(ed().Text(), "");
    ASSERT_FALSE(c().st.textChanged);
    EXPECT_FALSE(ed().isUndoAvailable());
    QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ed().Text(), "");
    EXPECT_FALSE(c().st.textChanged);
    // A new text typed there is a change, and undo takes back only that.
    QTest::keyClicks(&ed(), "new");
    EXPECT_TRUE(c().st.textChanged);
    QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ed().Text(), "");
    QTest::keyClick(&ed(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ed().Text(), "");
    c().st.textChanged = false;
  }
}

}  // namespace
}  // namespace nudax
