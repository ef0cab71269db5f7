/*
 * Asks the user for files and turns the answer into full paths. ChooseFiles() runs the chooser and
 * settles failure and cancel itself, so its caller goes on only with at least one name;
 * SplitSelection() then joins those names to their folder. TypedNames() and ChoiceOfPaths() work
 * the other way, making names or a whole FileChoice out of typed text or full paths.
 */
#include "files/ChooseFiles.h"

#include <stdexcept>

#include "model/Report.h"

namespace nudax {

bool ChooseFiles(Context& c, std::string initialName, std::string_view title, FileChooserFlags flags,
                 FileChoice& choice) {
  FileChooserRequest request{std::move(initialName), std::string(title), std::string(messages::kFileFilter), flags};
  try {
    choice = c.service<FileChooser>().ShowFileChooser(request);
  } catch (...) {
    // Whatever the caller's choice held before must not pass for an answer when the chooser fails.
    choice = FileChoice{};
    choice.error = FailureText(std::current_exception());
  }
  Quietly(c, [&] { c.editor().SetFocus(); });
  if (!choice.error.empty()) {
    // The failure stays on the status line; only a cancel clears it.
    ShowMessage(c, ErrorText(kSiteFileChooser, choice.error));
    return false;
  }
  if (!choice.chosen || choice.names.empty()) {
    ShowMessage(c, "");
    return false;
  }
  return true;
}

std::vector<std::string> TypedNames(std::string_view box) {
  std::vector<std::string> names;
  if (box.find('"') == std::string_view::npos) {
    const auto first = box.find_first_not_of(" \t");
    if (first == std::string_view::npos) return names;
    const auto last = box.find_last_not_of(" \t");
    names.emplace_back(box.substr(first, last - first + 1));
    return names;
  }
  std::size_t at = 0;
  // With "a" "b the first round takes a from between positions 0 and 2 and goes on at 3; the next
  // finds the quote at 4, no closing one, and takes b. An empty pair of quotes gives no name.
  while ((at = box.find('"', at)) != std::string_view::npos) {
    const auto end = box.find('"', at + 1);
    if (end == std::string_view::npos) {
      // An unclosed quote still names what follows it.
      if (at + 1 < box.size()) names.emplace_back(box.substr(at + 1));
      break;
    }
    if (end > at + 1) names.emplace_back(box.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return names;
}

FileChoice ChoiceOfPaths(const std::vector<std::string>& paths) {
  FileChoice choice;
  if (paths.empty()) return choice;
  // The longest folder (ending in '/') that holds every path.
  std::string_view common = SplitPath(paths.front()).folder;
  for (const auto& path : paths) {
    const std::string_view folder = SplitPath(path).folder;
    std::size_t n = 0;
    while (n < common.size() && n < folder.size() && common[n] == folder[n]) ++n;
    common = common.substr(0, n);
    // The match may end inside a folder's name, so it is cut back to the last '/': "/a/bc/" and
    // "/a/bd/" agree on "/a/b", which leaves "/a/", and the names become "bc/x" and "bd/y".
    const auto slash = common.rfind('/');
    common = slash == std::string_view::npos ? std::string_view{} : common.substr(0, slash + 1);
  }
  choice.chosen = true;
  // The trailing '/' goes, except for the root, which would otherwise become an empty folder.
  choice.folder = common.size() > 1 ? std::string(common.substr(0, common.size() - 1)) : std::string(common);
  for (const auto& path : paths) choice.names.push_back(path.substr(common.size()));
  return choice;
}

bool SplitSelection(Context& c, const FileChoice& choice, std::vector<std::string>& paths) {
  paths.clear();
  bool ok = false;
  Guarded(c, kSiteSplitSelection, [&] {
    if (choice.folder.empty()) throw std::invalid_argument(std::string(messages::kNoFolder));
    std::vector<std::string> list;
    list.reserve(choice.names.size());
    for (const auto& name : choice.names) list.push_back(JoinPath(choice.folder, name));
    paths = std::move(list);
    ok = true;
  });
  return ok;
}

}  // namespace nudax
