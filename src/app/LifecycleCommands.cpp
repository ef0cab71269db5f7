#include "app/LifecycleCommands.h"

#include "app/ProgramEnd.h"
#include "edit/Clipboard.h"
#include "files/FileCommands.h"
#include "model/Report.h"

namespace nudax {

void LoadState(Context& c) {
  // Each step on its own: a failing step is skipped silently and the next one runs.
  auto step = [](auto&& body) {
    try {
      body();
    } catch (...) {
    }
  };
  step([&] { c.st.nav.Clear(); });
  step([&] { SetLevel(c, 0); });
  step([&] { ShowTitle(c, ""); });
  step([&] { c.service<Clipboard>().SetClipboardText(""); });
  step([&] { c.st.textChanged = false; });
  step([&] { c.st.shownPath.clear(); });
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
