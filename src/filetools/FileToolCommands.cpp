/*
 * Runs the file tools on files picked in a chooser (insert, list, delete, convert) and converts
 * the line ends of the editor's own text. Except for the listing, the chooser commands get full
 * paths from ChoosePaths and pass them to InsertPathsAtCaret, DeletePaths or ConvertPaths, which
 * work through them in order. ConvertPaths changes files on disk, while TextUnixToDos and
 * TextDosToUnix change only the text in the editor and mark it changed.
 */
#include "filetools/FileToolCommands.h"

#include "files/ChooseFiles.h"
#include "files/FileCommands.h"
#include "files/FileSteps.h"
#include "files/Insertion.h"
#include "files/TextLimits.h"
#include "model/Messages.h"
#include "model/Report.h"

namespace nudax {

namespace {

constexpr std::string_view kDirIndent = "\r\n    ";

// The chooser, then the list of full paths; false when the command ends there.
bool ChoosePaths(Context& c, std::string initialName, std::string_view title, std::vector<std::string>& paths) {
  FileChoice choice;
  if (!ChooseFiles(c, std::move(initialName), title, FileChooserFlags::ExistingFiles, choice)) return false;
  return SplitSelection(c, choice, paths);
}

}  // namespace

// One name gives its full path. Several give the folder, then each name on an indented line of its
// own: "/tmp" with a.txt and b.txt makes three lines.
std::string DirListing(const FileChoice& choice) {
  if (choice.names.size() == 1) return JoinPath(choice.folder, choice.names.front());
  std::string s = choice.folder;
  for (const auto& name : choice.names) {
    s += kDirIndent;
    s += name;
  }
  return s;
}

void InsertPathsAtCaret(Context& c, const std::vector<std::string>& paths) {
  Editor& ed = c.editor();
  // Each file goes in behind the one before, then the caret returns here: from 10, lengths 5 and 3
  // go in at 10 and 15, and the caret ends at 10. A failure returns early and leaves the caret
  // where that insertion left it.
  const Pos start = ed.SelStart();
  for (const auto& path : paths) {
    const Pos s = ed.SelStart();
    Pos length = 0;
    if (!InsertFileAtCursor(c, path, length)) return;
    ed.SetSelStart(s + length);
    ShowMessage(c, messages::Inserted(path, length));
  }
  ed.SetSelStart(start);
}

void DeletePaths(Context& c, const std::vector<std::string>& paths, OnFailure onFailure) {
  for (const auto& path : paths) {
    if (DeleteOneFile(c, path)) {
      ShowMessage(c, messages::DeletedFile(path));
    } else if (onFailure == OnFailure::Stop) {
      return;
    }
  }
}

void ConvertPaths(Context& c, const std::vector<std::string>& paths, Direction direction) {
  // Keeps only the latest skipped path. It is reported again at the end unless it was the last of
  // the list, whose own report is then still the latest.
  std::string skipped;
  for (const auto& path : paths) {
    const FileConversion result = ConvertOneFile(c, path, direction);
    if (result == FileConversion::Failed) return;
    if (result == FileConversion::Skipped) {
      skipped = path;
      continue;
    }
    ShowMessage(c, messages::Converted(path));
  }
  // The last word of a run over many files: a skipped file is not hidden by the reports after it.
  if (!skipped.empty() && skipped != paths.back()) ShowMessage(c, messages::SkippedBinary(skipped));
}

void InsertFiles(Context& c) {
  Guarded(c, kSiteInsertFiles, [&] {
    std::vector<std::string> paths;
    if (!ChoosePaths(c, c.st.CurrentPath(), messages::kInsertFilesTitle, paths)) return;
    InsertPathsAtCaret(c, paths);
  });
}

void Dir(Context& c) {
  Guarded(c, kSiteDir, [&] {
    FileChoice choice;
    if (!ChooseFiles(c, "*.*", messages::kDirTitle, FileChooserFlags::ExistingFiles, choice)) return;
    // Built from the folder and the names themselves, so a name with spaces stays on one line.
    InsertAtCaret(c.editor(), DirListing(choice));
  });
}

void DeleteFiles(Context& c) {
  Guarded(c, kSiteDeleteFiles, [&] {
    // Asked before the chooser opens, so a refusal ends the command with nothing chosen or
    // deleted.
    if (!SavePromptPasses(c)) return;
    std::vector<std::string> paths;
    if (!ChoosePaths(c, "", messages::kDeleteFilesTitle, paths)) return;
    DeletePaths(c, paths, OnFailure::GoOn);
  });
}

void TextUnixToDos(Context& c) {
  Guarded(c, kSiteTextUnixToDos, [&] {
    Editor& ed = c.editor();
    if (HasCrLf(ed.Text())) {
      ShowMessage(c, messages::kAlreadyDos);
      return;
    }
    BusyPointer busy(c.host);
    std::string s = WithCrLf(ed.Text());
    // Added CRs make the text longer. The check throws before TakeText, so a text that is too
    // large leaves the editor's text and textChanged as they were.
    CheckFits(static_cast<Pos>(s.size()));
    ed.TakeText(std::move(s));
    c.st.textChanged = true;
  });
}

void TextDosToUnix(Context& c) {
  Guarded(c, kSiteTextDosToUnix, [&] {
    Editor& ed = c.editor();
    // A text without CR would come back as it is: no undo step for it, and nothing to save.
    if (ed.Text().find('\r') == std::string_view::npos) {
      ShowMessage(c, messages::kAlreadyUnix);
      return;
    }
    BusyPointer busy(c.host);
    // Taking characters out cannot make the text longer, so no size check is needed here.
    ed.TakeText(WithoutCr(ed.Text()));
    c.st.textChanged = true;
  });
}

void ConvertFiles(Context& c, Direction direction) {
  Guarded(c, kSiteConvertFiles, [&] {
    const std::string_view title =
        direction == Direction::DosToUnix ? messages::kDosToUnixTitle : messages::kUnixToDosTitle;
    std::vector<std::string> paths;
    if (!ChoosePaths(c, "", title, paths)) return;
    ConvertPaths(c, paths, direction);
  });
}

}  // namespace nudax
