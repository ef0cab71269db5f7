// The menu bar and the toolbar, one table each; the window is built from them and tests read them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dragdrop/DropModes.h"
#include "model/Context.h"

namespace nudax {

using Command = void (*)(Context&);

// A Submenu's entries are made by the window each time it opens (Recent Files).
enum class MenuKind { Menu, Item, CheckItem, DropModeItem, Separator, Submenu };

struct MenuEntry {
  MenuKind kind;
  std::string_view name;      // FileMenu, NewMenu, ... ("" for a separator)
  std::string_view caption;   // '&' marks the access key
  std::string_view shortcut;  // "Ctrl+N", "F5" or ""
  Command command;            // nullptr: a menu, a separator, a drop-mode entry or an entry with no command
  DropMode dropMode = DropMode::OpenFiles;  // the mode a DropModeItem chooses
};

// The whole menu bar in order; the DragNDrop menu's entries are the rows of the drop-mode table.
std::span<const MenuEntry> MenuTable();

// A toolbar picture: the desktop icon theme's, or our own symbol on a coloured tile.
struct Picture {
  std::string_view themeIcon;  // "" for a gap
  std::string_view symbol;     // UTF-8
  std::uint32_t tile;          // ARGB
};

struct ToolbarButton {
  std::string_view key;  // "" for a gap
  std::string_view tooltip;
  Command command;  // nullptr for a gap
  Picture picture;
  std::string_view shortcut = {};  // a key of its own, for a button no menu entry shares
};

std::span<const ToolbarButton> ToolbarTable();

// Dispatches a toolbar click on its key; a key of no command (a gap) runs nothing.
void ToolbarButtonClick(Context& c, std::string_view key);

}  // namespace nudax
