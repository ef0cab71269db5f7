/*
 * Reacts when the shown file changes on disk: an unedited text is reloaded with its view and caret
 * kept, while an edited one only brings a message. Notices about a file the editor no longer shows
 * are ignored.
 */
#include "files/OutsideChanges.h"

#include "files/ShowFile.h"
#include "files/TextFile.h"
#include "model/Messages.h"
#include "model/Report.h"

namespace nudax {

void ShownFileChanged(Context& c, const std::string& path) {
  Guarded(c, kSiteShownFileChanged, [&] {
    if (path.empty() || path != c.st.CurrentPath() || !c.st.EditorShowsEntry()) return;
    switch (CompareWithSeen(c.lastSeen, path)) {
      case OnDisk::AsSeen:
        return;
      case OnDisk::Missing:
        ShowMessage(c, messages::DeletedOutside(path));
        return;
      case OnDisk::Changed:
        break;
    }
    if (c.st.textChanged) {
      // Both stay: the question before a save still guards the file.
      ShowMessage(c, messages::ChangedOutside(path));
      return;
    }
    Editor& e = c.editor();
    const Pos caret = e.SelStart();
    // A caret at the end follows a growing file: at 100 of 100, it moves to 120 when 20 are added.
    const bool atEnd = caret == e.Length();
    const Pos first = e.FirstVisiblePos();
    if (!ShowFile(c, path, {}, ShownAs::Reloaded)) return;
    e.ScrollToShow(first);
    e.SetSelStart(atEnd ? e.Length() : caret);
  });
}

}  // namespace nudax
