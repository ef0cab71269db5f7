/*
 * Moves the caret to a line the user asks for, switches line numbers and opens the font choice.
 */
#include "edit/ViewCommands.h"

#include <algorithm>

#include "edit/EditDialogs.h"
#include "model/Report.h"

namespace nudax {

void GoToLine(Context& c) {
  Guarded(c, kSiteGoToLine, [&] {
    Editor& e = c.editor();
    const Pos lines = e.LineCount();
    const Pos line = c.service<EditDialogs>().AskLineNumber(e.LineOfPos(e.SelStart()) + 1, lines);
    e.SetFocus();
    if (line == 0) return;  // cancelled
    // The dialog counts from 1, LineStart from 0: 500 in a text of 20 lines is clamped to 20,
    // index 19.
    const Pos start = e.LineStart(std::clamp<Pos>(line, 1, lines) - 1);
    e.SetSelStart(start);
    e.ShowInMiddle(start);
  });
}

void ToggleLineNumbers(Context& c) {
  c.lineNumbers = !c.lineNumbers;
  Quietly(c, [&] {
    c.host.SetMenuChecked("LineNumbersMenu", c.lineNumbers);
    c.editor().SetLineNumbers(c.lineNumbers);
  });
}

void ChooseTextFont(Context& c) { c.service<EditDialogs>().ChooseTextFont(); }

}  // namespace nudax
