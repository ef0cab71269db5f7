// The start-up question about a save that did not finish, in the real window: Yes shows the text
// that was being saved as the changed text of its file; the box is a Yes/No question.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <fstream>

#include "files/SaveJournal.h"
#include "files/UnfinishedSaves.h"
#include "support/FileSupport.h"
#include "support/StateHome.h"
#include "support/TempDir.h"
#include "support/qt/ModalDriver.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::TempDir;

class UnfinishedSaveInWindow : public test_support::WindowFixture {};

TEST_F(UnfinishedSaveInWindow, YesShowsTheTextThatWasBeingSavedAsChanged) {
  test_support::ScopedStateHome state;
  TempDir dir;
  const std::string path = dir.Write("notes.txt", "the new beginning, then the old end of the text");
  const std::string copy = dir.Write(".notes.txt.nudax-save-Ab12Cd", "the new beginning and the new end\n");
  std::ofstream(state.folder() + "/save-Ab12Cd.record", std::ios::binary)
      << FormatSaveRecord({SaveRecord::Kind::InPlace, path, copy});
  auto box = test_support::AnswerNextBox(QMessageBox::Yes);
  OfferUnfinishedSaves(c());
  const QString q = QString::fromStdString(path);
  EXPECT_EQ(box->text, "A save of \"" + q + "\" did not finish. Open the text that was being saved?");
  EXPECT_EQ(box->buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(ed().Text(), "the new beginning and the new end\n");
  EXPECT_EQ(w->windowTitle(), "Nudax editor - " + q + " - file #1 of 1");
  EXPECT_EQ(w->findChild<QLabel*>("MessageLabel")->text(),
            "Opened the text that was being saved to \"" + q + "\" (34 bytes)");
  EXPECT_TRUE(c().st.textChanged);
  EXPECT_FALSE(test_support::Exists(copy));
  EXPECT_EQ(test_support::Listing(state.folder()), "");
}

}  // namespace
}  // namespace nudax
