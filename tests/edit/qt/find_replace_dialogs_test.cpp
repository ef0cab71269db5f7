// The real Find and Replace dialogs: layout, default buttons, Enter and Esc, kept between uses,
// discarded by the close box; and the edit and search commands driven from the real window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/MenuTable.h"
#include "app/qt/MainWindow.h"
#include "edit/FindCommands.h"
#include "edit/qt/FindForm.h"
#include "edit/qt/ReplaceForm.h"
#include "model/Messages.h"
#include "support/qt/ModalDriver.h"
#include "support/qt/WindowFixture.h"

namespace nudax {
namespace {

using test_support::WhenModal;

// Looks a control up by its object name, at whatever depth below w it sits. A missing control, or
// one of another type, is recorded as a failure under its name and comes back null, so a caller
// that has to go on tests the pointer itself.
template <typename T>
T* Child(QWidget* w, const char* name) {
  T* child = w->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// The expected rectangle of one control, by object name. The position counts from the control's
// parent widget, as QWidget::geometry() does, and not from the dialog.
struct Twips {
  const char* name;
  int left, top, width, height;
};

// Converts the expected rectangle with the dialog's own Pixels() and compares. Vertical values go
// through the vertical conversion, since a screen's two resolutions may differ. Width and height
// are converted as such and not as a difference of two edges, which could round to another pixel.
// The ASSERT leaves only this helper, so the caller's loop still checks the remaining controls.
void ExpectPlaced(SearchDialog& d, const Twips& t) {
  QWidget* w = Child<QWidget>(&d, t.name);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->geometry(),
            QRect(d.Pixels(t.left), d.Pixels(t.top, Qt::Vertical), d.Pixels(t.width), d.Pixels(t.height, Qt::Vertical)))
      << t.name;
}

TEST(SearchDialogs, AreLaidOutInTwipsWithTheirColoursAndFont) {
  FindForm find(nullptr);
  ReplaceForm replace(nullptr);
  EXPECT_EQ(find.Pixels(1440), find.logicalDpiX());  // an inch
  // The fixed number holds at 96 dpi alone: 1440 / 96 = 15 twips to a pixel, and 5745 / 15 = 383.
  // Elsewhere the checks go through Pixels().
  if (find.logicalDpiX() == 96) {
    EXPECT_EQ(find.Pixels(5745), 383);  // 15 twips to a pixel
  }
  // size() leaves out the title bar and borders, so these are the measures of the client area.
  EXPECT_EQ(find.size(), QSize(find.Pixels(5745), find.Pixels(1365, Qt::Vertical)));
  EXPECT_EQ(replace.size(), QSize(replace.Pixels(6525), replace.Pixels(1845, Qt::Vertical)));
  EXPECT_EQ(find.windowTitle(), "Find");
  EXPECT_EQ(replace.windowTitle(), "Replace");
  // Option1 is a child of Frame2, so its 120, 360 counts from the corner of that frame. Measured
  // from the dialog it would be 240, 840.
  for (const Twips& t : {Twips{"Label1", 120, 120, 975, 255}, Twips{"FindText", 1200, 120, 3135, 285},
                         Twips{"Frame2", 120, 480, 2295, 735}, Twips{"Option1", 120, 360, 1215, 255},
                         Twips{"Check1", 2520, 960, 1335, 375}, Twips{"OkButton", 4560, 120, 1095, 375},
                         Twips{"CancelButton", 4560, 600, 1095, 375}})
    ExpectPlaced(find, t);
  for (const Twips& t : {Twips{"FindText", 1440, 120, 3495, 285}, Twips{"Label2", 120, 480, 1335, 255},
                         Twips{"ReplaceText", 1440, 480, 3495, 285}, Twips{"Frame2", 120, 960, 2295, 735},
                         Twips{"Check1", 2520, 1440, 1335, 375}, Twips{"VerifyButton", 5160, 120, 1215, 375},
                         Twips{"ReplaceAllButton", 5160, 600, 1215, 375}, Twips{"CancelButton", 5160, 1080, 1215, 375}})
    ExpectPlaced(replace, t);

  // What both dialogs have in common is checked once, through their base class. The casts give the
  // braced list a single element type.
  for (SearchDialog* d : {static_cast<SearchDialog*>(&find), static_cast<SearchDialog*>(&replace)}) {
    EXPECT_EQ(d->palette().color(QPalette::Window), QColor(192, 208, 224));
    // A palette set on a window passes down to its children, so the white of the text box is
    // checked apart from the window's colour.
    EXPECT_EQ(Child<QLineEdit>(d, "FindText")->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(d->font().bold());
    EXPECT_DOUBLE_EQ(d->font().pointSizeF(), 8.25);
    EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes are what keeps the user from resizing the dialog.
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_EQ(Child<QGroupBox>(d, "Frame2")->title(), "Search");
    auto* option = Child<QRadioButton>(d, "Option1");
    // The frame has to be the parent, and not just lie behind the button: position and automatic
    // exclusion of radio buttons both go by the parent.
    EXPECT_EQ(option->parentWidget()->objectName(), "Frame2");
    EXPECT_EQ(option->text(), "In this file");
    EXPECT_TRUE(option->isChecked());
    EXPECT_EQ(Child<QCheckBox>(d, "Check1")->text(), "Match case");
    EXPECT_FALSE(Child<QCheckBox>(d, "Check1")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(d, "FindText")->accessibleName(), "Find What");
  }
  EXPECT_EQ(Child<QLineEdit>(&replace, "ReplaceText")->accessibleName(), "Replace With");
  EXPECT_EQ(Child<QPushButton>(&replace, "ReplaceAllButton")->text(), "Replace All");
}

// Gives the tests below the fixture's window w, its host(), the editor ed() and the command
// context c().
class Dialogs : public test_support::WindowFixture {};

// What a dialog showed when it came up, before the test acted on it.
struct Seen {
  // selected is the selected part of the Find text, and defaultButton the object name of the
  // button that Enter presses, left empty if no button is the default. replaceText stays empty for
  // the Find dialog.
  QString findText, replaceText, selected, defaultButton;
  bool matchCase = false;
  QPoint position;
};

// Serves both dialogs. It must run first in an action, before the test types or clicks, or it
// would record the test's own changes.
void Record(QWidget* d, Seen& seen) {
  auto* find = Child<QLineEdit>(d, "FindText");
  seen.findText = find->text();
  seen.selected = find->selectedText();
  // Looked up without Child(), because the Find dialog has no such box and Child() would count
  // that as a failure.
  if (auto* r = d->findChild<QLineEdit*>("ReplaceText")) seen.replaceText = r->text();
  seen.matchCase = Child<QCheckBox>(d, "Check1")->isChecked();
  for (auto* b : d->findChildren<QPushButton*>())
    if (b->isDefault()) seen.defaultButton = b->objectName();
  // The frame's corner, title bar included, to match a centring that is worked out from
  // frameGeometry().
  seen.position = d->frameGeometry().topLeft();
}

TEST_F(Dialogs, TheFindDialogKeepsMatchCaseWhenHiddenByAButton) {
  Seen first, second;
  // The action is registered before the dialog is shown, because ShowFindDialog returns only once
  // a button or the close box has ended it. Capturing locals by reference works since they outlive
  // that call.
  WhenModal([&](QWidget* d) {
    Record(d, first);
    Child<QCheckBox>(d, "Check1")->setChecked(true);
    Child<QLineEdit>(d, "FindText")->setText("typed");
    Child<QPushButton>(d, "OkButton")->click();
  });
  FindDialogResult r = host().ShowFindDialog("abc");
  EXPECT_EQ(r.button, FindDialogResult::Button::Ok);
  EXPECT_EQ(r.findText, "typed");
  EXPECT_TRUE(r.matchCase);
  EXPECT_TRUE(host().FindDialogMatchCase());
  EXPECT_EQ(first.findText, "abc");
  EXPECT_EQ(first.selected, "abc");
  EXPECT_EQ(first.defaultButton, "OkButton");

  WhenModal([&](QWidget* d) {
    Record(d, second);
    Child<QPushButton>(d, "CancelButton")->click();
  });
  // The second showing takes its text from the argument, here two accented letters in UTF-8, and
  // not the "typed" left from the first, while Match case stays ticked. The text comes back even
  // though Cancel was pressed.
  r = host().ShowFindDialog("\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(r.button, FindDialogResult::Button::Cancel);
  EXPECT_EQ(second.findText, QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
  EXPECT_TRUE(second.matchCase);
  EXPECT_EQ(r.findText, "\xC3\xA9t\xC3\xA9");
  const QSize screen = host().ScreenSize();
  // The form can still be found after the call: a button hides it and does not destroy it, which
  // is also why its state lasts.
  const QWidget* form = w->findChild<FindForm*>("FindForm");
  ASSERT_NE(form, nullptr);
  // The frame is centred on the screen with integer division: a frame 400 wide on a screen 1920
  // wide starts at (1920 - 400) / 2 = 760.
  EXPECT_EQ(second.position, QPoint((screen.width() - form->frameGeometry().width()) / 2,
                                    (screen.height() - form->frameGeometry().height()) / 2));
}

TEST_F(Dialogs, ADialogClosedByItsCloseBoxComesBackEmpty) {
  WhenModal([](QWidget* d) {
    Child<QCheckBox>(d, "Check1")->setChecked(true);
    Child<QLineEdit>(d, "ReplaceText")->setText("with");
    // close() takes the path of the close box. The tick and the replacement set just before would
    // survive a button, so finding them gone at the next showing proves that the dialog was
    // discarded.
    d->close();
  });
  EXPECT_EQ(host().ShowReplaceDialog("what").button, ReplaceDialogResult::Button::Closed);
  Seen again;
  WhenModal([&](QWidget* d) {
    Record(d, again);
    Child<QPushButton>(d, "CancelButton")->click();
  });
  host().ShowReplaceDialog("");
  EXPECT_EQ(again.replaceText, "");
  EXPECT_FALSE(again.matchCase);

  WhenModal([](QWidget* d) {
    Child<QCheckBox>(d, "Check1")->setChecked(true);
    d->close();
  });
  EXPECT_EQ(host().ShowFindDialog("x").button, FindDialogResult::Button::Closed);
  // The answer comes without showing the dialog again, so the tick must already be gone once the
  // close box has been used.
  EXPECT_FALSE(host().FindDialogMatchCase());
}

TEST_F(Dialogs, TheReplaceDialogKeepsItsReplacementAndEnterPressesVerify) {
  WhenModal([](QWidget* d) {
    Child<QLineEdit>(d, "ReplaceText")->setText("new");
    Child<QPushButton>(d, "ReplaceAllButton")->click();
  });
  ReplaceDialogResult r = host().ShowReplaceDialog("old");
  EXPECT_EQ(r.button, ReplaceDialogResult::Button::ReplaceAll);
  EXPECT_EQ(r.findText, "old");
  EXPECT_EQ(r.replaceText, "new");

  Seen seen;
  bool stillShownAfterEsc = false;
  WhenModal([&](QWidget* d) {
    Record(d, seen);
    auto* find = Child<QLineEdit>(d, "FindText");
    QTest::keyClick(find, Qt::Key_Escape);
    // Read between the two keys, since Return ends the dialog and it would no longer be visible
    // afterwards. Escape must leave the Replace dialog open; Return then presses the default
    // button, Verify.
    stillShownAfterEsc = d->isVisible();
    QTest::keyClick(find, Qt::Key_Return);
  });
  r = host().ShowReplaceDialog("old2");
  EXPECT_TRUE(stillShownAfterEsc);
  EXPECT_EQ(r.button, ReplaceDialogResult::Button::Verify);
  EXPECT_EQ(seen.replaceText, "new");
  EXPECT_EQ(seen.findText, "old2");
  EXPECT_EQ(seen.defaultButton, "VerifyButton");
  EXPECT_EQ(r.replaceText, "new");
}

TEST_F(Dialogs, TheReplaceTextIsSelectedWhenItGetsTheFocus) {
  QString selected;
  WhenModal([&](QWidget* d) {
    auto* replace = Child<QLineEdit>(d, "ReplaceText");
    replace->setText("keep me");
    // Clears any selection, so that the one read below can only come from the box gaining the
    // focus.
    replace->deselect();
    // The focus reaches a text box only in the active window, which a loaded machine may not have
    // made the dialog yet, and the main window's own activation, late, may take back.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      // qWaitFor calls this again and again and handles events in between, so a pass makes one
      // step: it activates the dialog or, once that has happened, asks for the focus.
      if (QApplication::activeWindow() != d)
        d->activateWindow();
      else
        replace->setFocus(Qt::OtherFocusReason);  // not Tab, which a text box answers by itself
      return replace->hasFocus();
    }));
    selected = replace->selectedText();
    Child<QPushButton>(d, "CancelButton")->click();
  });
  host().ShowReplaceDialog("x");
  EXPECT_EQ(selected, "keep me");
}

TEST_F(Dialogs, ReplaceAllAndVerifyWorkOnTheEditorFromTheDialog) {
  ed().SetText("banana");
  // Cleared after the text is set, so a true value below comes from the replacement.
  c().st.textChanged = false;
  WhenModal([](QWidget* d) {
    Child<QLineEdit>(d, "FindText")->setText("a");
    Child<QLineEdit>(d, "ReplaceText")->setText("b");
    Child<QPushButton>(d, "ReplaceAllButton")->click();
  });
  OpenReplaceDialog(c());
  // Each of the three a's in "banana" turns into b: b-a-n-a-n-a gives b-b-n-b-n-b.
  EXPECT_EQ(ed().Text(), "bbnbnb");
  EXPECT_TRUE(c().st.textChanged);

  ed().SetText("aXa");
  QString title;
  WhenModal([&](QWidget* d) {
    Child<QLineEdit>(d, "FindText")->setText("a");
    // Verify leads to a second modal window while OpenReplaceDialog is still running. The action
    // for that box is therefore registered from inside this one; after the call returns it would
    // be too late.
    Child<QPushButton>(d, "VerifyButton")->click();
    // The Verify box opens after the dialog is hidden.
    WhenModal(
        [&](QWidget* box) {
          title = box->windowTitle();
          qobject_cast<QMessageBox*>(box)->button(QMessageBox::Cancel)->click();
        },
        d);
  });
  OpenReplaceDialog(c());
  EXPECT_EQ(title, "Verify");
  // Cancel in the box leaves the match in question selected: the first a of "aXa", at 0.
  EXPECT_EQ(ed().SelStart(), 0);
  EXPECT_EQ(ed().SelText(), "a");
}

// A Latin-1 text refuses a Find or Replace text that holds a character outside Latin-1, with the
// message typing gives, and changes nothing; a Latin-1 character is searched for and stored as the
// byte the text shows it as.
TEST_F(Dialogs, ALatin1TextRefusesFindAndReplaceTextsItCannotHold) {
  // The literal is split before the b because a hex escape takes in all hex digits that follow,
  // and b is one of them.
  const QString euro = QString::fromUtf8(
                    "a\xe2\x82\xac"
                    "b"),
                e = QString::fromUtf8("\xc3\xa9");
  // The byte E9 followed by a space is not valid UTF-8, so these nine bytes can only be read as a
  // single-byte text. The letter stands at 4, between the two words.
  const std::string latin1 = "abc \xe9 abc";
  const struct Case {
    const char* name;
    std::string text;
    const char* button;  // of the Find dialog (OkButton) or of the Replace dialog
    QString find, replace;
    std::string after;
    bool refused;
    // Positions count bytes. Replacing both words by the one-byte letter gives three letters and
    // two spaces, so the caret ends at 5. In the UTF-8 case the euro sign takes three bytes, and 1
    // + 3 + 1 is 5 again. Finding the letter selects one byte at 4. A refusal leaves 0, 0.
    Pos selStart, selLength;
  } cases[] = {
      {"Replace All by a text with the euro sign", latin1, "ReplaceAllButton", "abc", euro, latin1, true, 0, 0},
      {"Verify with a replacement with the euro sign", latin1, "VerifyButton", "abc", euro, latin1, true, 0, 0},
      {"Replace All of a text with the euro sign", latin1, "ReplaceAllButton", euro, "x", latin1, true, 0, 0},
      {"Find a text with the euro sign", latin1, "OkButton", euro, "", latin1, true, 0, 0},
      {"Replace All by a Latin-1 letter", latin1, "ReplaceAllButton", "abc", e, "\xe9 \xe9 \xe9", false, 5, 0},
      {"Find a Latin-1 letter", latin1, "OkButton", e, "", latin1, false, 4, 1},
      {"a UTF-8 text takes the euro sign", "abc", "ReplaceAllButton", "abc", euro,
       "a\xe2\x82\xac"
       "b",
       false, 5, 0},
  };
  // A Verify question would mean the refused text went on to the command.
  bool asked = false;
  // A repeating timer watches over all the cases, since normally no box comes up at all. The cast
  // gives null for the Find and Replace dialogs, which are left alone. A box that does appear is
  // cancelled, so the case fails and does not block the run.
  QTimer boxes;
  boxes.setInterval(10);
  QObject::connect(&boxes, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      asked = true;
      box->button(QMessageBox::Cancel)->click();
    }
  });
  boxes.start();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ed().LoadText(k.text);
    c().st.textChanged = false;
    // Emptied for each case, or a refusal left by the one before would pass for this one's
    // message.
    host().SetStatus("");
    asked = false;
    // Copied into a std::string so that the comparison below goes by content; two char pointers
    // would be compared by address.
    const std::string button = k.button;
    WhenModal([&](QWidget* d) {
      Child<QLineEdit>(d, "FindText")->setText(k.find);
      if (auto* r = d->findChild<QLineEdit*>("ReplaceText")) r->setText(k.replace);
      Child<QPushButton>(d, k.button)->click();
    });
    if (button == "OkButton")
      OpenFindDialog(c());
    else
      OpenReplaceDialog(c());
    EXPECT_EQ(ed().Text(), k.after);
    // The changed flag must follow the text: a refusal or a plain find leaves it false.
    EXPECT_EQ(c().st.textChanged, k.after != k.text);
    EXPECT_EQ(w->messageLabel()->text().toStdString(), k.refused ? std::string(messages::kLatin1Refusal) : "");
    EXPECT_FALSE(asked);
    EXPECT_EQ(ed().SelStart(), k.selStart);
    EXPECT_EQ(ed().SelLength(), k.selLength);
  }
}

TEST_F(Dialogs, FindNextReadsTheFindDialogsMatchCase) {
  ed().SetText("abc ABC");
  WhenModal([](QWidget* d) {
    Child<QLineEdit>(d, "FindText")->setText("ABC");
    Child<QCheckBox>(d, "Check1")->setChecked(true);
    Child<QPushButton>(d, "OkButton")->click();
  });
  w->menuAction("FindMenu")->trigger();
  EXPECT_EQ(ed().SelStart(), 4);
  // Puts the caret inside the only exact match, which starts at 4, so that nothing is left ahead
  // and the search has to wrap.
  ed().SetSelStart(5);
  FindNext(c());
  EXPECT_EQ(ed().SelStart(), 4);  // wrapped round; with Match case the "abc" at 0 does not match
  EXPECT_EQ(ed().SelLength(), 3);
}

// The edit commands from their menu entries and buttons, on the real editor control.
TEST_F(Dialogs, EditEntriesWorkOnTheRealEditor) {
  const struct {
    const char* entry;  // a menu item, or a toolbar button's key
    std::string text;
    // The selection before the command, counted in bytes: the five of the lower-case entry cover
    // three letters, two of them two bytes long.
    Pos start, length;
    std::string expected;
    // SelStart after the command. Paste inserts at the start of the selection and keeps the
    // selected text: Q goes in at 1 before "abc", and the caret follows it to 2. The case changes
    // end behind the selection, 1 + 4 = 5. Removing tags takes out "<1>" but leaves the unclosed
    // "<c".
    Pos caret;
    QString clipboard;
  } cases[] = {
      {"PasteMenu", "xabcx", 1, 3, "xQabcx", 2, "Q"},
      {"CutMenu", "abc", 1, 1, "ac", 1, "b"},
      {"copy", "abc", 0, 2, "abc", 0, "ab"},
      {"UpercaseMenu", "xab1cx", 1, 4, "xAB1Cx", 5, "Q"},
      {"LowercaseMenu", "\xC3\x89T\xC3\x89", 0, 5, "\xC3\xA9t\xC3\xA9", 5, "Q"},
      {"RemoveTagsMenu", "a<1>b<c", 2, 0, "ab<c", 0, "Q"},
      {"ClearMenu", "abc", 1, 0, "", 0, "Q"},
      {"select", "abc", 1, 0, "abc", 0, "Q"},
      {"find", "abcabc", 0, 3, "abcabc", 3, "Q"},
  };
  for (const auto& k : cases) {
    // A known content to start from: entries other than cut and copy must leave this Q in place.
    QGuiApplication::clipboard()->setText("Q");
    ed().SetText(k.text);
    ed().SetSelStart(k.start);
    ed().SetSelLength(k.length);
    c().st.textChanged = false;
    // menuAction gives null for a key that is no menu item, and the entry is then run as a toolbar
    // button.
    if (QAction* a = w->menuAction(k.entry))
      a->trigger();
    else
      ToolbarButtonClick(c(), k.entry);
    EXPECT_EQ(ed().Text(), k.expected) << k.entry;
    EXPECT_EQ(ed().SelStart(), k.caret) << k.entry;
    EXPECT_EQ(c().st.textChanged, k.text != k.expected || std::string(k.entry) == "RemoveTagsMenu") << k.entry;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), k.clipboard) << k.entry;
  }

  // Triggered twice to go on and off again. The state in the context and the tick in the menu are
  // checked each time, as they must not drift apart.
  w->menuAction("UnderlineMenu")->trigger();
  EXPECT_TRUE(c().underline);
  EXPECT_TRUE(w->menuAction("UnderlineMenu")->isChecked());
  w->menuAction("UnderlineMenu")->trigger();
  EXPECT_FALSE(c().underline);
  EXPECT_FALSE(w->menuAction("UnderlineMenu")->isChecked());
}

}  // namespace
}  // namespace nudax
