/*
 * Shows the host's file dialog and turns its answer into full paths. ChooseFiles() returns true
 * only with at least one name chosen, and SplitSelection() then joins each name to the chosen
 * folder.
 */
#include "files/FileDialog.h"

#include <stdexcept>

#include "core/Report.h"

namespace nudax {

bool ChooseFiles(Context& c, std::string initialName, std::string_view title, FileDialogFlags flags,
                 FileChoice& choice) {
  FileDialogRequest request{std::move(initialName), std::string(title), std::string(texts::kFileFilter), flags};
  try {
    choice = c.host.ShowFileDialog(request);
  } catch (const std::exception& e) {
    choice = FileChoice{};
    choice.error = e.what();
  }
  if (!choice.error.empty()) ShowMessage(c, ErrorText(kSiteFileDialog, choice.error));
  // A failure to set the focus must not cost the user the choice just made.
  try { c.editor().SetFocus(); } catch (...) {}
  if (!choice.chosen || choice.names.empty()) {
    ShowMessage(c, "");
    return false;
  }
  return true;
}

bool SplitSelection(Context& c, const FileChoice& choice, std::vector<std::string>& paths) {
  paths.clear();
  bool ok = false;
  Guarded(c, kSiteSplitSelection, [&] {
    if (choice.folder.empty()) throw std::invalid_argument(std::string(texts::kNoFolder));
    std::vector<std::string> list;
    list.reserve(choice.names.size());
    for (const auto& name : choice.names) list.push_back(JoinPath(choice.folder, name));
    // Handed over only once complete, so a failure part way leaves paths empty, as cleared above,
    // and the result false.
    paths = std::move(list);
    ok = true;
  });
  return ok;
}

}  // namespace nudax
