// The menu bar and the toolbar, one table each; the window is built from them and tests read them.
#pragma once

#include <span>
#include <string_view>

#include "core/Context.h"

namespace nudax {

using Command = void (*)(Context&);

enum class MenuKind { Menu, Item, CheckItem, DropModeItem, Separator };

struct MenuEntry {
  MenuKind kind;
  std::string_view name;      // FileMenu, NewMenu, ... ("" for a separator)
  std::string_view caption;   // '&' marks the access key
  std::string_view shortcut;  // "Ctrl+N", "F5" or ""
  Command command;            // nullptr: a menu, a separator, or an entry with no command
};

std::span<const MenuEntry> MenuTable();

struct ToolbarButton {
  std::string_view key;        // "" for a gap
  int picture;                 // 1..14, 0 for a gap
  std::string_view tooltip;
  std::string_view themeIcon;  // the desktop icon theme's name for the picture
};

std::span<const ToolbarButton> ToolbarTable();

// Dispatches a toolbar click on its key; a key of no command (a gap) runs nothing.
void ToolbarButtonClick(Context& c, std::string_view key);

}  // namespace nudax
