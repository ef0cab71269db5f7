// The help window and the About box on the real window.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/qt/MainWindow.h"
#include "printhelp/HelpText.h"
#include "printhelp/PrintHelpCommands.h"
#include "printhelp/qt/HelpForm.h"
#include "support/qt/ModalDriver.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::WhenModal;

// What the help box shows: the help text with each CR LF as one line end.
QString ShownHelp() { return QString::fromLatin1(HelpText()).replace("\r\n", "\n"); }

// Each test runs a help command on the real main window, w, which the base fixture supplies, and
// checks what the user would see. The windows are modal, so the checks are handed over first and
// run while the command is still waiting; what follows the command sees the state it left. SetUp
// puts a known word in the status line, which shows whether a command wrote there.
class Help : public test_support::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    w->host().SetStatus("before");
  }
  // Runs Contents, acting on the help window while it is shown.
  void Contents(std::function<void(HelpForm&)> act) {
    bool seen = false;
    WhenModal([&](QWidget* m) {
      auto* form = qobject_cast<HelpForm*>(m);
      ASSERT_NE(form, nullptr);
      seen = true;
      act(*form);
      // act may have closed the window itself, as the Enter test does; otherwise OK is pressed
      // here so that ShowContents can return.
      if (form->isVisible()) form->okButton()->click();
    });
    ShowContents(w->context());
    EXPECT_TRUE(seen) << "the help window was not shown";
  }
};

TEST_F(Help, ShowsTheTextInAFixedWindowWithoutACloseBox) {
  Contents([](HelpForm& form) {
    EXPECT_EQ(form.windowTitle(), "Help");
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(form.helpBox()->toPlainText(), ShownHelp());
    EXPECT_EQ(form.okButton()->text(), "OK");
    EXPECT_TRUE(form.okButton()->isDefault());
    EXPECT_EQ(form.helpBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QRect screen = form.screen()->geometry();
    // Centres are whole pixels, so rounding an odd size can put them one apart.
    EXPECT_NEAR(form.frameGeometry().center().x(), screen.center().x(), 1);
    EXPECT_NEAR(form.frameGeometry().center().y(), screen.center().y(), 1);
  });
  EXPECT_EQ(w->messageLabel()->text(), "before");
}

TEST_F(Help, TypingLeavesTheTextAsItIs) {
  Contents([](HelpForm& form) {
    QPlainTextEdit* box = form.helpBox();
    box->setFocus();
    // At the end Backspace has a character to remove, and after Ctrl+Home so does Delete, so
    // neither key passes for want of text.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, "typed text");
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QGuiApplication::clipboard()->setText("pasted");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), ShownHelp());
  });
}

TEST_F(Help, EnterPressesOkWhichHidesTheWindowAndGivesTheEditorTheFocus) {
  HelpForm* shown = nullptr;
  // Without this the editor might hold the focus already, and the last checks would prove nothing.
  w->text1()->clearFocus();
  Contents([&](HelpForm& form) {
    shown = &form;
    form.helpBox()->setFocus();
    QTest::keyClick(form.helpBox(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
  });
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->isVisible());
  EXPECT_EQ(w->focusWidget(), w->text1());
  // The window's own focus widget is known at once, but hasFocus also needs the window to be
  // active, which the window system may grant later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->text1()->hasFocus(); }));
}

TEST_F(Help, ASecondContentsShowsTheSameTextWhereTheWindowWasLeft) {
  const QPoint left(40, 50);
  HelpForm* first = nullptr;
  Contents([&](HelpForm& form) {
    first = &form;
    // Away from the centre, so a second showing that centred the window again would be noticed.
    form.move(left);
  });
  Contents([&](HelpForm& form) {
    EXPECT_EQ(&form, first);
    EXPECT_EQ(form.pos(), left);
    EXPECT_EQ(form.helpBox()->toPlainText(), ShownHelp());
  });
}

TEST_F(Help, AboutShowsTheNoticeInAPlainOkBox) {
  // Set up before ShowAbout, which waits on the box; seen is filled in meanwhile.
  auto seen = test_support::AnswerNextBox(QMessageBox::Ok);
  ShowAbout(w->context());
  EXPECT_EQ(seen->title, "Nudax editor");
  EXPECT_EQ(seen->text, QString::fromLatin1(AboutText()));
  EXPECT_EQ(seen->icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(w->messageLabel()->text(), "before");
}

}  // namespace
}  // namespace nudax
