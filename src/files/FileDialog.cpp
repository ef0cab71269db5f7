#include "files/FileDialog.h"

#include <stdexcept>

#include "core/Report.h"

namespace nudax {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

bool ChooseFiles(Context& c, std::string initialName, std::string title, FileDialogFlags flags,
                 FileChoice& choice) {
  FileDialogRequest request{std::move(initialName), std::move(title), std::string(kFileFilter), flags};
  try {
    choice = c.host.ShowFileDialog(request);
  } catch (const std::exception& e) {
    choice = FileChoice{};
    choice.error = e.what();
  }
  if (!choice.error.empty()) ShowMessage(c, ErrorText(kSiteFileDialog, choice.error));
  try { c.editor().SetFocus(); } catch (...) {}
  if (!choice.chosen || choice.names.empty()) {
    ShowMessage(c, "");
    return false;
  }
  return true;
}

std::string SelectionString(const FileChoice& choice) {
  if (choice.names.size() == 1) return JoinPath(choice.folder, choice.names.front());
  std::string s = choice.folder;
  for (const auto& name : choice.names) {
    s += ' ';
    s += name;
  }
  return s;
}

bool SplitSelection(Context& c, const FileChoice& choice, std::vector<std::string>& paths) {
  paths.clear();
  bool ok = false;
  Guarded(c, kSiteSplitSelection, [&] {
    if (choice.folder.empty()) throw std::invalid_argument("The selection names no folder");
    std::vector<std::string> list;
    list.reserve(choice.names.size());
    for (const auto& name : choice.names) list.push_back(JoinPath(choice.folder, name));
    paths = std::move(list);
    ok = true;
  });
  return ok;
}

}  // namespace nudax
