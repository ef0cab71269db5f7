#include "app/MenuTable.h"

#include <array>

#include "app/Lifecycle.h"
#include "dragdrop/DropCommands.h"
#include "edit/EditCommands.h"
#include "edit/FindCommands.h"
#include "filetools/FileToolCommands.h"
#include "files/FileCommands.h"
#include "files/MoveCommands.h"
#include "links/LinkCommands.h"
#include "printhelp/PrintHelpCommands.h"

namespace nudax {

namespace {

constexpr MenuEntry Menu(std::string_view name, std::string_view caption) {
  return {MenuKind::Menu, name, caption, "", nullptr};
}
constexpr MenuEntry Item(std::string_view name, std::string_view caption, std::string_view shortcut,
                         Command command) {
  return {MenuKind::Item, name, caption, shortcut, command};
}
constexpr MenuEntry Separator() { return {MenuKind::Separator, "", "", "", nullptr}; }
constexpr MenuEntry DropItem(std::string_view name, std::string_view caption, Command command) {
  return {MenuKind::DropModeItem, name, caption, "", command};
}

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
    Menu("ViewMenu", "&View"),
    MenuEntry{MenuKind::CheckItem, "UnderlineMenu", "Underline", "", ToggleUnderline},
    Menu("DragNDropMenu", "&DragNDrop"),
    DropItem("DNDOpenMenu", "Open Files", [](Context& c) { ChooseDropMode(c, DropMode::OpenFiles); }),
    DropItem("DNDDeleteMenu", "Delete Files",
             [](Context& c) { ChooseDropMode(c, DropMode::DeleteFiles); }),
    DropItem("DNDInsertFilesMenu", "Insert Files",
             [](Context& c) { ChooseDropMode(c, DropMode::InsertFiles); }),
    DropItem("DNDInsertLinksMenu", "Insert Links",
             [](Context& c) { ChooseDropMode(c, DropMode::InsertLinks); }),
    DropItem("DNDUnixToDosMenu", "Unix file(s) -> Dos file(s)",
             [](Context& c) { ChooseDropMode(c, DropMode::UnixToDos); }),
    DropItem("DNDDosToUnixMenu", "Dos file(s) -> Unix file(s)",
             [](Context& c) { ChooseDropMode(c, DropMode::DosToUnix); }),
    Menu("HelpMenu", "&Help"),
    Item("ContentsMenu", "&Contents", "F1", ShowContents),
    Item("AboutMenu", "&About", "F2", ShowAbout),
};

const std::array<ToolbarButton, 20> kToolbar{{
    {"new", 1, "Start a new file", "document-new"},
    {"open", 2, "Open a file", "document-open"},
    {"", 0, "", ""},
    {"", 0, "", ""},
    {"save", 3, "Save current file", "document-save"},
    {"prev", 4, "Previous file", "go-previous"},
    {"next", 5, "Next file", "go-next"},
    {"reload", 6, "Reload current file", "view-refresh"},
    {"up", 7, "Go up one level", "go-up"},
    {"print", 8, "Print current file", "document-print"},
    {"", 0, "", ""},
    {"", 0, "", ""},
    {"erase", 9, "Danger!!!  Delete current file", "edit-delete"},
    {"", 0, "", ""},
    {"", 0, "", ""},
    {"select", 10, "Select all text", "edit-select-all"},
    {"cut", 11, "Delete selected text", "edit-cut"},
    {"copy", 12, "Copy selected text to clipboard", "edit-copy"},
    {"paste", 13, "Paste selected text from clipboard", "edit-paste"},
    {"find", 14, "Find next string", "edit-find"},
}};

struct KeyCommand {
  std::string_view key;
  Command command;
};

const std::array<KeyCommand, 14> kToolbarCommands{{
    {"new", NewFile},
    {"open", OpenFiles},
    {"save", SaveFile},
    {"prev", PreviousFile},
    {"next", NextFile},
    {"reload", ReloadFile},
    {"up", UpOneLevel},
    {"print", PrintText},
    {"erase", DeleteCurrentFile},
    {"select", SelectAllText},
    {"cut", CutButton},
    {"copy", CopyText},
    {"paste", PasteText},
    {"find", FindNext},
}};

}  // namespace

std::span<const MenuEntry> MenuTable() { return kMenus; }
std::span<const ToolbarButton> ToolbarTable() { return kToolbar; }

void ToolbarButtonClick(Context& c, std::string_view key) {
  for (const auto& entry : kToolbarCommands) {
    if (entry.key == key) {
      entry.command(c);
      return;
    }
  }
}

}  // namespace nudax
