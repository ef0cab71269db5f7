#include "files/FileCommands.h"

#include "files/ChooseFiles.h"
#include "files/FileSteps.h"
#include "files/OwnChanges.h"
#include "files/ShowFile.h"
#include "files/TextFile.h"
#include "model/Messages.h"
#include "model/Report.h"
#include "platform/FileSystem.h"

namespace nudax {

namespace {

// A save over a file that another program has changed since the editor read or wrote it happens
// only when the user says so; No keeps both the file and the text. The program's own conversion
// or delete of it is no other program's change.
bool MayOverwrite(Context& c, const std::string& path) {
  return UnchangedSinceSeen(c.lastSeen, path) || IsOwnChange(c, path) ||
         c.host.MessageBox(messages::ChangedByAnotherProgram(path), Buttons::YesNoWarning) == Answer::Yes;
}

// Save As without its own failure frame: true when the text was written under a chosen name. An
// existing file is replaced only when the user says so. The shown entry takes the new name; an
// entry that could not be shown keeps its own, since the text was never its.
bool SaveUnderChosenName(Context& c) {
  FileChoice choice;
  if (!ChooseFiles(c, c.st.shownPath, messages::kSaveFileAsTitle, FileChooserFlags::OneName, choice)) return false;
  const std::string chosen = JoinPath(choice.folder, choice.names.front());
  if (NameExists(chosen) && c.host.MessageBox(messages::AlreadyExists(chosen), Buttons::YesNoWarning) != Answer::Yes)
    return false;
  const bool showsEntry = c.st.EditorShowsEntry();
  if (!SaveText(c, chosen)) return false;
  c.st.shownPath = chosen;
  if (showsEntry) {
    c.st.nav.RenameCurrent(chosen);
    ShowTitle(c, chosen);
  }
  ShowMessage(c, messages::Saved(chosen));
  c.st.textChanged = false;
  return true;
}

}  // namespace

bool AskToSave(Context& c, const std::string& path) {
  bool result = false;
  Guarded(c, kSiteAskToSave, [&] {
    Answer a = c.host.MessageBox(messages::AskToSave(path), Buttons::YesNoCancelQuestion);
    if (a == Answer::Yes) {
      // A text without a file is saved under a name the user chooses; a cancelled choice is a failed save.
      if (!MayOverwrite(c, path)) return;  // the caller stops: the text and the file both stay
      bool saved = path.empty() ? SaveUnderChosenName(c) : SaveText(c, path);
      if (saved) {
        c.st.textChanged = false;
        result = true;
      } else {
        result = c.host.MessageBox(messages::SaveFailedContinue(path), Buttons::YesNoExclamation) == Answer::Yes;
      }
    } else {
      result = a == Answer::No;
    }
  });
  return result;
}

bool SavePromptPasses(Context& c) { return !c.st.textChanged || AskToSave(c, c.st.shownPath); }

void NewFile(Context& c) {
  Guarded(c, kSiteNewFile, [&] {
    if (!SavePromptPasses(c)) return;
    ShowEmptyText(c);
    c.st.nav.StartEmpty();
    ShowTitle(c, "");
    ShowMessage(c, "");
  });
}

void OpenPathList(Context& c, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  ShowFile(c, paths.front(), [&] {
    c.st.nav.SetList(0, paths);
    SetLevel(c, 0);
  });
}

void OpenFiles(Context& c) {
  Guarded(c, kSiteOpenFiles, [&] {
    if (!SavePromptPasses(c)) return;
    FileChoice choice;
    if (!ChooseFiles(c, c.st.CurrentPath(), messages::kOpenFilesTitle, FileChooserFlags::ExistingFiles, choice)) return;
    std::vector<std::string> paths;
    if (!SplitSelection(c, choice, paths)) return;
    OpenPathList(c, paths);
  });
}

void SaveFile(Context& c) {
  Guarded(c, kSiteSaveFile, [&] {
    // The file the text came from, also while the title names an entry that could not be shown.
    const std::string path = c.st.shownPath;
    if (path.empty()) {
      SaveFileAs(c);
      return;
    }
    if (!MayOverwrite(c, path) || !SaveText(c, path)) return;
    ShowMessage(c, messages::Saved(path));
    if (c.st.EditorShowsEntry()) ShowTitle(c, path);
    c.st.textChanged = false;
  });
}

void SaveFileAs(Context& c) {
  Guarded(c, kSiteSaveFileAs, [&] { SaveUnderChosenName(c); });
}

void ReloadFile(Context& c) {
  Guarded(c, kSiteReloadFile, [&] {
    const std::string path = c.st.CurrentPath();
    if (path.empty()) return;
    // Reloading throws away the changes to the file's own text; changes to another file's text,
    // kept after a move onto this entry failed, are offered for saving first.
    if (!c.st.EditorShowsEntry() && !SavePromptPasses(c)) return;
    ShowFile(c, path, {}, ShownAs::Reloaded);
  });
}

}  // namespace nudax
