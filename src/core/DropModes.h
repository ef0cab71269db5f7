// The six drop modes, in menu order: what a file dropped on the window does.
#pragma once

#include <array>
#include <string_view>

namespace nudax {

enum class DropMode { OpenFiles, DeleteFiles, InsertFiles, InsertLinks, UnixToDos, DosToUnix };

struct DropModeEntry {
  DropMode mode;
  std::string_view menuName;  // the DragNDrop menu entry
  std::string_view caption;   // its caption
  std::string_view label;     // what DNDLabel shows
};

inline constexpr std::array<DropModeEntry, 6> kDropModes{{
    {DropMode::OpenFiles, "DNDOpenMenu", "Open Files", "DnD = Open Files"},
    {DropMode::DeleteFiles, "DNDDeleteMenu", "Delete Files", "DnD = Delete Files"},
    {DropMode::InsertFiles, "DNDInsertFilesMenu", "Insert Files", "DnD = Insert Files"},
    {DropMode::InsertLinks, "DNDInsertLinksMenu", "Insert Links", "DnD = Insert Links"},
    {DropMode::UnixToDos, "DNDUnixToDosMenu", "Unix file(s) -> Dos file(s)", "DnD = Unix To Dos"},
    {DropMode::DosToUnix, "DNDDosToUnixMenu", "Dos file(s) -> Unix file(s)", "DnD = Dos To Unix"},
}};

}  // namespace nudax
