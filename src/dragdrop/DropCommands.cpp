#include "dragdrop/DropCommands.h"

#include <string>
#include <vector>

#include "files/FileCommands.h"
#include "files/Insertion.h"
#include "files/ShowFile.h"
#include "filetools/FileToolCommands.h"
#include "links/LinkCommands.h"
#include "model/ErrorSites.h"
#include "model/Messages.h"
#include "model/Report.h"

namespace nudax {

using Paths = std::vector<std::string>;

void DeleteDropped(Context& c, const Paths& paths) { DeletePaths(c, paths, OnFailure::Stop); }

void InsertLinksDropped(Context& c, const Paths& paths) { InsertLinksAtCaret(c, paths); }

// The drop becomes the current level's list, after the save prompt as Open File(s) gives it; the
// list stays even when its first file cannot be shown.
void OpenDropped(Context& c, const Paths& paths) {
  if (!SavePromptPasses(c)) return;
  c.st.nav.SetList(c.st.nav.Level(), paths);
  ShowFile(c, paths.front());
}

void LookForFiles(Context& c, Drops& drops, std::span<const DropModeRow> modes) {
  if (drops.queue.empty()) return;
  // Taken off the queue before anything runs: the drop is released on every way out, and a drop
  // queued while this one is handled waits for the next turn.
  const Paths paths = std::move(drops.queue.front());
  drops.queue.pop_front();
  if (paths.empty()) return;
  for (const auto& row : modes) {
    if (row.mode != drops.mode) continue;
    Guarded(c, row.site, [&] { row.act(c, paths); });
    return;
  }
  ShowMessage(c, messages::kInternalError);
}

}  // namespace nudax
