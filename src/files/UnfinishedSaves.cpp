#include "files/UnfinishedSaves.h"

#include "files/SaveJournal.h"
#include "files/TextFile.h"
#include "model/ErrorSites.h"
#include "model/Messages.h"
#include "model/Report.h"

namespace nudax {

namespace {

// Shows the text that was being saved as the changed text of its file; false, with the reason in
// the status line and the save kept for another start, when it cannot be read.
bool OpenUnfinished(Context& c, const UnfinishedSave& save) {
  Pos length = 0;
  FileInfo info;
  if (Stat(save.copy, info).ok() && info.size == 0) {
    c.editor().LoadEmpty();  // an empty text was being saved; a load refuses an empty file
  } else {
    BusyPointer busy(c.host);
    const LoadResult r = LoadTextFile(c.editor(), save.copy);
    if (!r.status.ok()) {
      ShowMessage(c, r.status.Description());
      return false;
    }
    length = r.length;
  }
  c.st.nav.SetList(0, {save.target});
  SetLevel(c, 0);
  c.st.shownPath = save.target;
  // The half-written file as it is now: a save overwrites it without asking, and only a later
  // change counts as another program's.
  c.lastSeen = {};
  if (FileInfo now; Stat(save.target, now).ok())
    c.lastSeen = {save.target, now.size, now.modifiedNs, now.device, now.inode};
  c.st.textChanged = true;
  ShowTitle(c, save.target);
  ShowMessage(c, messages::OpenedUnfinishedSave(save.target, length));
  return true;
}

}  // namespace

void OfferUnfinishedSaves(Context& c) {
  Guarded(c, kSiteUnfinishedSaves, [&] {
    for (const UnfinishedSave& save : FindUnfinishedSaves()) {
      if (c.host.MessageBox(messages::SaveDidNotFinish(save.target), Buttons::YesNoExclamation) != Answer::Yes) {
        ForgetUnfinishedSave(save);
        continue;
      }
      if (!OpenUnfinished(c, save)) return;
      ForgetUnfinishedSave(save);  // the text is the editor's now, kept like any unsaved text
      return;
    }
  });
}

}  // namespace nudax
