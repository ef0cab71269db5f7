// Every text the commands show: status messages, questions, the titles of boxes and of the file
// chooser, and the descriptions of the failures they report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Pos.h"
#include "text/view/EditorMessages.h"

namespace nudax::messages {

inline std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
inline std::string Bytes(Pos n) { return "(" + std::to_string(n) + " bytes)"; }

// The failure form, the window title and the report of a shown file.
inline constexpr std::string_view kProgramTitle = "Nudax editor";
inline constexpr std::string_view kBoxTitle = "NUDAX";  // a message box given no title of its own
inline std::string Failure(int site, std::string_view description) {
  return "Error(" + std::to_string(site) + "): " + Quoted(description);
}
inline std::string Title(std::string_view path, long currentFile, long lastFile) {
  if (path.empty()) return std::string(kProgramTitle);
  return std::string(kProgramTitle) + " - " + std::string(path) + " - file #" + std::to_string(currentFile + 1) +
         " of " + std::to_string(lastFile + 1);
}
inline std::string Opened(std::string_view path, Pos length) { return "Opened " + Quoted(path) + " " + Bytes(length); }
inline constexpr std::string_view kListIndexOutOfRange = "File list index out of range";

// The file chooser.
inline constexpr std::string_view kFileFilter = "Any|*.*|Html|*.htm;*.html|Txt|*.txt";
inline constexpr std::string_view kOpenFilesTitle = "Open file(s)";
inline constexpr std::string_view kSaveFileAsTitle = "Save File As";
inline constexpr std::string_view kInsertFilesTitle = "Insert file(s)";
inline constexpr std::string_view kDirTitle = "Dir";
inline constexpr std::string_view kDeleteFilesTitle = "Delete file(s)";
inline constexpr std::string_view kDosToUnixTitle = "Convert Dos files to Unix files";
inline constexpr std::string_view kUnixToDosTitle = "Convert Unix files to Dos files";

// Opening, saving and moving through the lists.
inline std::string Saved(std::string_view path) { return "Saved " + Quoted(path); }
inline std::string Reloaded(std::string_view path, Pos length) {
  return "Reloaded " + Quoted(path) + " " + Bytes(length);
}
inline std::string AskToSave(std::string_view path) { return "Text has been changed. Save file " + Quoted(path) + "?"; }
inline std::string ChangedByAnotherProgram(std::string_view path) {
  return Quoted(path) + " has been changed by another program. Save anyway?";
}
inline std::string AlreadyExists(std::string_view path) { return Quoted(path) + " already exists. Replace it?"; }
inline std::string SaveFailedContinue(std::string_view path) {
  return "Failed to save file " + Quoted(path) + ". Continue?";
}
inline std::string CannotKeepCopy(std::string_view path, std::string_view description) {
  return "Cannot keep a copy of the text while " + Quoted(path) + " is written in place: " + std::string(description);
}
inline std::string SaveDidNotFinish(std::string_view path) {
  return "A save of " + Quoted(path) + " did not finish. Open the text that was being saved?";
}
inline std::string OpenedUnfinishedSave(std::string_view path, Pos length) {
  return "Opened the text that was being saved to " + Quoted(path) + " " + Bytes(length);
}
inline constexpr std::string_view kCannotDisplay = "Cannot display this file";
inline constexpr std::string_view kFirstFile = "First file";
inline constexpr std::string_view kLastFile = "Last file";
inline constexpr std::string_view kAtHighestLevel = "At highest level";
inline constexpr std::string_view kNoFilename = "No filename available";
inline std::string Deleted(std::string_view path) { return "Deleted " + Quoted(path); }
inline std::string DeleteAndDiscard(std::string_view path) {
  return "Delete " + Quoted(path) + " and discard the changes to its text?";
}
inline constexpr std::string_view kZeroLength = "Zero length file";
inline std::string TooLargeToOpen(Pos size, Pos most) {
  return "File too large for the memory available (" + std::to_string(size) +
         " bytes; the largest text the editor can hold now is " + std::to_string(most) + " bytes)";
}
inline constexpr std::string_view kGrewTooLarge = "File too large for the memory available";
inline constexpr std::string_view kTooLargeForEditor = "The text would be larger than the editor holds";
inline constexpr std::string_view kNoFolder = "The selection names no folder";

// The file tools.
inline std::string Inserted(std::string_view path, Pos length) {
  return "Inserted " + Quoted(path) + " " + Bytes(length);
}
inline std::string DeletedFile(std::string_view path) { return "Deleted file " + Quoted(path); }
inline std::string Converted(std::string_view path) { return "Converted " + Quoted(path); }
inline constexpr std::string_view kAlreadyDos = "This already is a Dos file";
// Dos -> Unix of a text without CR, which would change nothing.
inline constexpr std::string_view kAlreadyUnix = "This already is a Unix file";
inline constexpr std::string_view kTempFileExists = "Temporary file \"nudax.tmp\" already exists.\r\nPlease delete it.";
inline std::string SkippedBinary(std::string_view path) { return "Skipped binary file " + Quoted(path); }

// Links.
inline std::string AtMaximumDepth(int depth) {
  return "Cannot follow link. At maximum depth (" + std::to_string(depth) + ")";
}
inline constexpr std::string_view kDeleteLinkQuestion = "Delete this link?";
inline constexpr std::string_view kDeleteDeadLinksTitle = "Delete dead links";
inline std::string NoNamedPlace(std::string_view path, std::string_view name) {
  return "No place named " + Quoted(name) + " in " + Quoted(path) + ": shown from its start";
}
inline std::string NotOpenedInBrowser(std::string_view address) {
  return "Only web and mail addresses are handed to the browser: " + Quoted(address);
}
inline std::string NoBrowser(std::string_view address) { return "No program could open " + Quoted(address); }
inline std::string NoBackLinks(std::string_view path) { return "No file links to " + Quoted(path); }
inline std::string BackLinksIncomplete(std::size_t files) {
  return "The links are incomplete: only the first " + std::to_string(files) + " files were read";
}

// Recent files.
inline constexpr std::string_view kNoRecentFiles = "(none)";
inline std::string RecentFileGone(std::string_view path) {
  return Quoted(path) + " no longer exists and was removed from the recent files";
}

// Find and replace.
inline constexpr std::string_view kStringNotFound = "String not found";
inline std::string StringNotFound(std::string_view what) { return "String " + Quoted(what) + " not found"; }
inline constexpr std::string_view kReplaceQuestion = "Replace selected text?";
// Find in Files: "12 matches in 3 files; 250 files searched, 4 skipped (binary or unreadable)".
inline std::string FoundInFiles(std::uint64_t matches, std::uint64_t files, std::uint64_t searched,
                                std::uint64_t skipped, std::string_view state) {
  std::string s = std::to_string(matches) + (matches == 1 ? " match in " : " matches in ") + std::to_string(files) +
                  (files == 1 ? " file; " : " files; ") + std::to_string(searched) + " files searched";
  if (skipped > 0) s += ", " + std::to_string(skipped) + " skipped (binary, not a file or unreadable)";
  if (!state.empty()) s += " " + std::string(state);
  return s;
}
inline constexpr std::string_view kSearching = "- searching...";
inline constexpr std::string_view kSearchStopped = "- stopped";
inline constexpr std::string_view kVerifyTitle = "Verify";

// Where the reader is, and the shown file changed by another program.
inline constexpr std::string_view kGoToLineTitle = "Go to Line";
inline constexpr std::string_view kGoToLineLabel = "Line number (1 - %1):";  // %1: the line count
inline std::string ChangedOutside(std::string_view path) {
  return Quoted(path) + " has been changed by another program";
}
inline std::string DeletedOutside(std::string_view path) {
  return Quoted(path) + " has been deleted by another program";
}
// The position indicator: "Ln 12, Col 5 (34 selected)   UTF-8   CR LF   Modified"; an empty
// line-end name (a text of one line) and the parts that do not apply are left out.
// The indicator's names of the line ends: none (one line), CR LF, LF, CR, mixed.
inline constexpr std::string_view kLineEndNames[] = {"", "CR LF", "LF", "CR", "mixed"};
inline std::string PositionIndicator(Pos line, Pos column, Pos selected, bool utf8, std::string_view lineEnds,
                                     bool modified) {
  std::string s = "Ln " + std::to_string(line) + ", Col " + std::to_string(column);
  if (selected > 0) s += " (" + std::to_string(selected) + " selected)";
  s += utf8 ? "   UTF-8" : "   Latin-1";
  if (!lineEnds.empty()) s += "   " + std::string(lineEnds);
  if (modified) s += "   Modified";
  return s;
}
// The shorter forms the indicator falls back on where the whole does not fit, longest first: the
// line and column are the part kept longest, at the last as "12:5".
inline std::vector<std::string> PositionIndicatorShort(Pos line, Pos column, Pos selected) {
  std::vector<std::string> forms;
  const std::string at = "Ln " + std::to_string(line) + ", Col " + std::to_string(column);
  if (selected > 0) forms.push_back(at + " (" + std::to_string(selected) + " selected)");
  forms.push_back(at);
  forms.push_back(std::to_string(line) + ":" + std::to_string(column));
  return forms;
}

// Printing and the notices.
inline constexpr std::string_view kNothingToPrint = "Nothing to print";
inline constexpr std::string_view kAboutTitle = kProgramTitle;

}  // namespace nudax::messages
