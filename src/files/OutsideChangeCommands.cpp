#include "files/OutsideChangeCommands.h"

#include "files/OwnChanges.h"
#include "files/ShowFile.h"
#include "files/TextFile.h"
#include "model/Messages.h"
#include "model/Report.h"

namespace nudax {

namespace {

// Reads the shown file again with the caret and the first row in view kept; a caret at the end
// stays at the end, so a growing log is followed.
void ReloadInPlace(Context& c, const std::string& path, ShownAs as) {
  Editor& e = c.editor();
  const Pos caret = e.SelStart();
  const bool atEnd = caret == e.Length();
  const Pos first = e.FirstVisiblePos();
  if (!ShowFile(c, path, {}, as)) return;
  e.ScrollToShow(first);
  e.SetSelStart(atEnd ? e.Length() : caret);
}

}  // namespace

void ShownFileChanged(Context& c, const std::string& path) {
  Guarded(c, kSiteShownFileChanged, [&] {
    if (path.empty() || path != c.st.CurrentPath() || !c.st.EditorShowsEntry()) return;
    const OnDisk now = CompareWithSeen(c.lastSeen, path);
    if (now == OnDisk::AsSeen) return;
    if (IsOwnChange(c, path)) {
      // The command that changed the file has said so; the watch adds nothing to its report. A
      // text without changes shows the file as it is now; changes are kept, and a save of them
      // asks nothing about what the program itself did.
      if (now == OnDisk::Missing) return;
      if (c.st.textChanged) {
        c.lastSeen = c.ownChange.left;
        return;
      }
      ReloadInPlace(c, path, ShownAs::Quietly);
      return;
    }
    if (now == OnDisk::Missing) {
      ShowMessage(c, messages::DeletedOutside(path));
      return;
    }
    if (c.st.textChanged) {
      // Both stay: the question before a save still guards the file.
      ShowMessage(c, messages::ChangedOutside(path));
      return;
    }
    ReloadInPlace(c, path, ShownAs::Reloaded);
  });
}

}  // namespace nudax
