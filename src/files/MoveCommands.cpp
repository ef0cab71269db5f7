#include "files/MoveCommands.h"

#include "files/FileCommands.h"
#include "files/FileSteps.h"
#include "files/ShowFile.h"
#include "model/Messages.h"
#include "model/Report.h"

namespace nudax {

namespace {

// Shows the entry the position moved to; the position stays moved when it cannot be shown.
void ShowMovedEntry(Context& c) {
  const std::string path = c.st.CurrentPath();
  if (ShowFile(c, path)) {
    ReturnToPlace(c);
    return;
  }
  c.host.MessageBox(messages::kCannotDisplay, Buttons::OkOnly);
  ShowTitle(c, path);
}

}  // namespace

void MoveInList(Context& c, ListStep step) {
  struct Way {
    ErrorSite site;
    bool (NavigationHistory::*possible)() const;
    bool (NavigationHistory::*move)();
    std::string_view atTheEnd;
  };
  static constexpr Way kWays[] = {
      {kSitePreviousFile, &NavigationHistory::HasPrevious, &NavigationHistory::Previous, messages::kFirstFile},
      {kSiteNextFile, &NavigationHistory::HasNext, &NavigationHistory::Next, messages::kLastFile},
  };
  const Way& way = kWays[static_cast<int>(step)];
  Guarded(c, way.site, [&] {
    if (!(c.st.nav.*way.possible)()) {
      ShowMessage(c, way.atTheEnd);
      return;
    }
    if (!SavePromptPasses(c)) return;
    RememberPlace(c);
    (c.st.nav.*way.move)();
    ShowMovedEntry(c);
  });
}

void UpOneLevel(Context& c) {
  Guarded(c, kSiteUpOneLevel, [&] {
    if (!SavePromptPasses(c)) return;
    if (c.st.nav.Level() <= 0) {
      ShowMessage(c, messages::kAtHighestLevel);
      return;
    }
    SetLevel(c, c.st.nav.Level() - 1);
    const std::string path = c.st.CurrentPath();
    if (!path.empty()) {
      // Back where the reader was when the link was followed, as a browser's Back does.
      if (ShowFile(c, path)) ReturnToPlace(c);
    } else {
      ShowEmptyText(c);
      ShowTitle(c, "");
    }
  });
}

void DeleteCurrentFile(Context& c) {
  Guarded(c, kSiteDeleteCurrentFile, [&] {
    const std::string path = c.st.CurrentPath();
    if (path.empty()) {
      ShowMessage(c, messages::kNoFilename);
      return;
    }
    // Deleting the file throws its changed text away too, and the key is one that other editors give
    // to a line: the changes go only when the user says so. Changes to another file's text, kept
    // after a move onto this entry failed, are offered for saving as before any move.
    if (c.st.textChanged) {
      if (!c.st.EditorShowsEntry()) {
        if (!SavePromptPasses(c)) return;
      } else if (c.host.MessageBox(messages::DeleteAndDiscard(path), Buttons::YesNoWarning) != Answer::Yes) {
        return;
      }
    }
    if (!DeleteOneFile(c, path)) return;
    const bool onlyEntry = c.st.nav.Last() == 0;
    c.st.nav.RemoveCurrent();
    if (onlyEntry) {
      ShowEmptyText(c);
      ShowTitle(c, "");
      ShowMessage(c, messages::Deleted(path));
      return;
    }
    ShowFile(c, c.st.CurrentPath());
  });
}

}  // namespace nudax
