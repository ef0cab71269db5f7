/*
 * Ties each drop mode to its menu entry, label, error site and action in one table. ChooseDropMode
 * stores the mode and shows it through the host; LookForFiles later searches the same rows for
 * that mode and runs its action.
 */
#include "dragdrop/DropModeTable.h"

#include <array>

#include "dragdrop/DropCommands.h"
#include "filetools/FileToolCommands.h"
#include "model/ErrorSites.h"

namespace nudax {

namespace {

using Paths = std::vector<std::string>;

// A mode without a row would make a drop end in the internal error message. The two conversions
// share one function and site, and differ only in the direction their lambdas pass.
constexpr std::array<DropModeRow, 6> kDropModes{{
    {DropMode::OpenFiles, "DNDOpenMenu", "Open Files", "DnD = Open Files", kSiteOpenFiles, OpenDropped},
    {DropMode::DeleteFiles, "DNDDeleteMenu", "Delete Files", "DnD = Delete Files", kSiteDeleteFiles, DeleteDropped},
    {DropMode::InsertFiles, "DNDInsertFilesMenu", "Insert Files", "DnD = Insert Files", kSiteInsertFiles,
     InsertPathsAtCaret},
    {DropMode::InsertLinks, "DNDInsertLinksMenu", "Insert Links", "DnD = Insert Links", kSiteInsertLinks,
     InsertLinksDropped},
    {DropMode::UnixToDos, "DNDUnixToDosMenu", "Unix file(s) -> Dos file(s)", "DnD = Unix To Dos", kSiteConvertFiles,
     [](Context& c, const Paths& paths) { ConvertPaths(c, paths, Direction::UnixToDos); }},
    {DropMode::DosToUnix, "DNDDosToUnixMenu", "Dos file(s) -> Unix file(s)", "DnD = Dos To Unix", kSiteConvertFiles,
     [](Context& c, const Paths& paths) { ConvertPaths(c, paths, Direction::DosToUnix); }},
}};

}  // namespace

// The span views a constant of static lifetime, so callers may keep it.
std::span<const DropModeRow> DropModeTable() { return kDropModes; }

void ChooseDropMode(Context& c, Drops& drops, DropMode mode) {
  for (const auto& row : kDropModes) c.host.SetMenuChecked(row.menuName, row.mode == mode);
  // Drops already queued follow the new mode too, as it is read when a drop is taken.
  drops.mode = mode;
  for (const auto& row : kDropModes)
    if (row.mode == mode) c.host.SetDndLabel(row.label);
}

}  // namespace nudax
