/*
 * Holds the menu bar and the toolbar as constant tables and hands them out as spans. The menu bar
 * is one flat run in which a Menu entry starts a menu and the entries after it belong to that menu
 * until the next one starts. A placeholder in the run gives way to the rows of the drop-mode table
 * when the menu is first asked for, and the finished list is kept from then on. A toolbar click
 * comes back as a key, is looked up in the same toolbar table, and the command found there runs on
 * the given Context.
 */
#include "app/MenuTable.h"

#include <array>
#include <vector>

#include "app/LifecycleCommands.h"
#include "dragdrop/DropModeTable.h"
#include "edit/EditCommands.h"
#include "edit/FindCommands.h"
#include "edit/FindInFiles.h"
#include "edit/ViewCommands.h"
#include "files/FileCommands.h"
#include "files/MoveCommands.h"
#include "filetools/FileToolCommands.h"
#include "links/LinkCommands.h"
#include "links/WhatLinksHere.h"
#include "printhelp/PrintHelpCommands.h"

namespace nudax {

namespace {

// These builders leave out the drop mode, so it takes the default in MenuEntry; it has a meaning
// only where the kind is DropModeItem.
constexpr MenuEntry Menu(std::string_view name, std::string_view caption) {
  return {MenuKind::Menu, name, caption, "", nullptr};
}
// The entry keeps views of the texts, not copies, so they must be literals or live as long as the
// table. The command may be null, as it is for UndoMenu, so whoever runs an entry has to test it
// first.
constexpr MenuEntry Item(std::string_view name, std::string_view caption, std::string_view shortcut, Command command) {
  return {MenuKind::Item, name, caption, shortcut, command};
}
constexpr MenuEntry Separator() { return {MenuKind::Separator, "", "", "", nullptr}; }
// Stands for the drop-mode table's rows, which take its place.
constexpr MenuEntry DropModeItems() { return {MenuKind::DropModeItem, "", "", "", nullptr}; }

// The array's length and element type are deduced from the list, so an entry can be added without
// changing a count, but each element must be a MenuEntry; that is why the kinds with no builder
// are written out as MenuEntry{...}. The two file conversions need an extra argument, so a lambda
// that captures nothing wraps each one: only such a lambda turns into the plain function pointer
// that Command is.
const std::array kMenus{
    Menu("FileMenu", "&File"),
    Item("NewMenu", "&New", "Ctrl+N", NewFile),
    Separator(),
    Item("OpenMenu", "&Open File(s)", "Ctrl+O", OpenFiles),
    Item("DeleteFileMenu", "&Delete File(s)", "", DeleteFiles),
    Item("InsertFileMenu", "&Insert File(s)", "Ctrl+I", InsertFiles),
    Item("InsertLinksMenu", "Insert &Link(s)", "", InsertLinks),
    Item("FileUnixToDosMenu", "Unix file(s) -> Dos file(s)", "Ctrl+U",
         [](Context& c) { ConvertFiles(c, Direction::UnixToDos); }),
    Item("FileDosToUnixMenu", "Dos file(s) -> Unix file(s)", "Ctrl+Y",
         [](Context& c) { ConvertFiles(c, Direction::DosToUnix); }),
    Separator(),
    Item("SaveMenu", "&Save", "Ctrl+S", SaveFile),
    Item("SaveAsMenu", "Save &As", "", SaveFileAs),
    Separator(),
    Item("DeleteCurrentFileMenu", "Delete Current &File", "Ctrl+D", DeleteCurrentFile),
    Separator(),
    Item("DirMenu", "Dir", "", Dir),
    Separator(),
    Item("PrintMenu", "&Print", "Ctrl+P", PrintText),
    Item("ExitMenu", "E&xit", "Ctrl+E", ExitCommand),
    Separator(),
    MenuEntry{MenuKind::Submenu, "RecentFilesMenu", "&Recent Files", "", nullptr},
    Menu("EditMenu", "&Edit"),
    Item("CutMenu", "Cu&t", "Ctrl+X", CutMenu),
    Item("CopyMenu", "&Copy", "", CopyText),
    Item("PasteMenu", "&Paste", "", PasteText),
    Item("ClearMenu", "Cle&ar", "Ctrl+L", ClearText),
    Item("SelectAllMenu", "&Select All", "", SelectAllMenu),
    // Hidden for good at start-up; it has no command of its own.
    Item("UndoMenu", "&Undo", "", nullptr),
    Separator(),
    Item("UpercaseMenu", "Uppercase", "F5", UppercaseSelection),
    Item("LowercaseMenu", "Lowercase", "F6", LowercaseSelection),
    Separator(),
    Item("UnixToDosMenu", "Unix -> Dos", "F7", TextUnixToDos),
    Item("DosToUnixMenu", "Dos -> Unix", "F8", TextDosToUnix),
    Item("RemoveTagsMenu", "Remove Html Tags", "F9", RemoveHtmlTags),
    Separator(),
    Item("FindMenu", "&Find", "Ctrl+F", OpenFindDialog),
    Item("FindNextMenu", "Find &Next", "F3", FindNext),
    Item("ReplaceMenu", "&Replace", "Ctrl+R", OpenReplaceDialog),
    Separator(),
    Item("DateMenu", "Date", "F11", InsertDate),
    Item("DeleteDeadLinksMenu", "Delete Dead Links", "F12", DeleteDeadLinks),
    Separator(),
    Item("GoToLineMenu", "Go to Line...", "Ctrl+G", GoToLine),
    Item("FindInFilesMenu", "Find in F&iles...", "Ctrl+Shift+F", FindInFiles),
    Menu("ViewMenu", "&View"),
    MenuEntry{MenuKind::CheckItem, "UnderlineMenu", "Underline", "", ToggleUnderline},
    MenuEntry{MenuKind::CheckItem, "LineNumbersMenu", "Line Numbers", "", ToggleLineNumbers},
    MenuEntry{MenuKind::CheckItem, "HtmlColoursMenu", "Html Colours", "", ToggleHtmlColours},
    Item("FontMenu", "Font...", "", ChooseTextFont),
    Separator(),
    Item("WhatLinksHereMenu", "What &Links Here", "", WhatLinksHere),
    Menu("DragNDropMenu", "&DragNDrop"),
    DropModeItems(),
    Menu("HelpMenu", "&Help"),
    Item("ContentsMenu", "&Contents", "F1", ShowContents),
    Item("AboutMenu", "&About", "F2", ShowAbout),
};

// The empty key is what marks a gap; ToolbarButtonClick passes over such rows.
constexpr ToolbarButton Gap() { return {"", "", nullptr, {"", "", 0}}; }

// The length counts the gaps too: 14 buttons and 6 gaps make 20. A row too many does not compile,
// but a row too few leaves an empty button at the end, which reads as a gap, so change the number
// together with the rows. The select and cut buttons run SelectAllText and CutButton, while the
// menu runs SelectAllMenu and CutMenu; look at both when changing either.
const std::array<ToolbarButton, 20> kToolbar{{
    {"new", "Start a new file", NewFile, {"document-new", "N", 0xff3a7bd5}},
    {"open", "Open a file", OpenFiles, {"document-open", "O", 0xffe0a020}},
    Gap(),
    Gap(),
    {"save", "Save current file", SaveFile, {"document-save", "S", 0xff2e8b57}},
    {"prev", "Previous file", PreviousFile, {"go-previous", "\u25C0", 0xff607080}, "Alt+Left"},
    {"next", "Next file", NextFile, {"go-next", "\u25B6", 0xff607080}, "Alt+Right"},
    {"reload", "Reload current file", ReloadFile, {"view-refresh", "R", 0xff4080a0}},
    {"up", "Go up one level", UpOneLevel, {"go-up", "\u25B2", 0xff8060a0}, "Alt+Up"},
    {"print", "Print current file", PrintText, {"document-print", "P", 0xff505050}},
    Gap(),
    Gap(),
    {"erase", "Danger!!!  Delete current file", DeleteCurrentFile, {"edit-delete", "\u2716", 0xffc03030}},
    Gap(),
    Gap(),
    {"select", "Select all text", SelectAllText, {"edit-select-all", "A", 0xff3a7bd5}},
    {"cut", "Delete selected text", CutButton, {"edit-cut", "X", 0xff905030}},
    {"copy", "Copy selected text to clipboard", CopyText, {"edit-copy", "C", 0xff308090}},
    {"paste", "Paste selected text from clipboard", PasteText, {"edit-paste", "V", 0xff309050}},
    {"find", "Find next string", FindNext, {"edit-find", "F", 0xff806020}},
}};

}  // namespace

// The list is built on the first call, and the static vector is not changed afterwards, so the
// returned span stays valid for the rest of the program.
std::span<const MenuEntry> MenuTable() {
  static const std::vector<MenuEntry> entries = [] {
    std::vector<MenuEntry> all;
    for (const MenuEntry& entry : kMenus) {
      if (entry.kind != MenuKind::DropModeItem) {
        all.push_back(entry);
        continue;
      }
      // With three rows in the drop-mode table the one placeholder becomes three entries in its
      // place; with none it disappears. These entries have no command: the mode copied from the
      // row tells what choosing one means. Name and caption are views again, so the table's texts
      // must outlive this list.
      for (const DropModeRow& row : DropModeTable())
        all.push_back({MenuKind::DropModeItem, row.menuName, row.caption, "", nullptr, row.mode});
    }
    return all;
  }();
  return entries;
}
std::span<const ToolbarButton> ToolbarTable() { return kToolbar; }

void ToolbarButtonClick(Context& c, std::string_view key) {
  for (const auto& button : kToolbar) {
    // An empty key is never matched, since the gaps share it. The search ends at the first match,
    // so keys must be unique: a second button with the same key would never run. An unknown key
    // reaches the end of the loop and does nothing.
    if (!button.key.empty() && button.key == key) {
      if (button.command) button.command(c);
      return;
    }
  }
}

}  // namespace nudax
