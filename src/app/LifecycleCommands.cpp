#include "app/LifecycleCommands.h"

#include "app/ProgramEnd.h"
#include "edit/Clipboard.h"
#include "files/FileCommands.h"
#include "model/Report.h"

namespace nudax {

void LoadState(Context& c) {
  // Each step on its own: a failing step is skipped and the next one runs.
  Quietly(c, [&] { c.st.nav.Clear(); });
  Quietly(c, [&] { SetLevel(c, 0); });
  Quietly(c, [&] { ShowTitle(c, ""); });
  Quietly(c, [&] { c.service<Clipboard>().SetClipboardText(""); });
  Quietly(c, [&] { c.st.textChanged = false; });
  Quietly(c, [&] { c.st.shownPath.clear(); });
}

void ExitCommand(Context& c) {
  if (!SavePromptPasses(c)) return;
  c.service<ProgramEnd>().EndProgram();
}

void EditorMouseUp(Context& c) {
  // Only the status line: the changed flag means that the text changed, which the editor reports.
  ShowMessage(c, "");
}

}  // namespace nudax
