#include "dragdrop/DropCommands.h"

#include <array>
#include <string>
#include <vector>

#include "core/ErrorSites.h"
#include "core/Texts.h"
#include "files/FileCommands.h"
#include "files/Insertion.h"
#include "files/Report.h"
#include "files/ShowFile.h"
#include "filetools/FileToolCommands.h"
#include "links/LinkMarkup.h"

namespace nudax {

namespace {

using Paths = std::vector<std::string>;

void DeleteDropped(Context& c, const Paths& paths) { DeletePaths(c, paths, OnFailure::Stop); }

void InsertLinksDropped(Context& c, const Paths& paths) { InsertAtCaret(c.editor(), LinksMarkup(paths)); }

struct DropAction {
  DropMode mode;
  int site;  // a failure outside the operations called is reported as the matching command's
  void (*act)(Context&, const Paths&);
};

constexpr std::array<DropAction, 6> kDropActions{{
    // The drop becomes the current level's list, after the save prompt as Open File(s) gives it;
    // the list stays even when its first file cannot be shown.
    {DropMode::OpenFiles, kSiteOpenFiles,
     [](Context& c, const Paths& paths) {
       if (!SavePromptPasses(c)) return;
       SetFileList(c, c.st.currentLevel, paths);
       ShowFile(c, paths.front());
     }},
    {DropMode::DeleteFiles, kSiteDeleteFiles, DeleteDropped},
    {DropMode::InsertFiles, kSiteInsertFiles, InsertPathsAtCaret},
    {DropMode::InsertLinks, kSiteInsertLinks, InsertLinksDropped},
    {DropMode::UnixToDos, kSiteConvertFiles,
     [](Context& c, const Paths& paths) { ConvertPaths(c, paths, Direction::UnixToDos); }},
    {DropMode::DosToUnix, kSiteConvertFiles,
     [](Context& c, const Paths& paths) { ConvertPaths(c, paths, Direction::DosToUnix); }},
}};

}  // namespace

void ChooseDropMode(Context& c, DropMode mode) {
  for (const auto& entry : kDropModes) c.host.SetMenuChecked(entry.menuName, entry.mode == mode);
  c.dropMode = mode;
  for (const auto& entry : kDropModes)
    if (entry.mode == mode) c.host.SetDndLabel(entry.label);
}

void LookForFiles(Context& c) {
  if (c.drops.empty()) return;
  // Taken off the queue before anything runs: the drop is released on every way out, and a drop
  // queued while this one is handled waits for the next turn.
  const Paths paths = std::move(c.drops.front());
  c.drops.pop_front();
  if (paths.empty()) return;
  for (const auto& action : kDropActions) {
    if (action.mode != c.dropMode) continue;
    Guarded(c, action.site, [&] { action.act(c, paths); });
    return;
  }
  ShowMessage(c, texts::kInternalError);
}

}  // namespace nudax
