#include "files/RecentFiles.h"

#include <algorithm>

#include "files/FileCommands.h"
#include "model/Messages.h"
#include "model/Report.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace nudax {

namespace {

std::string FullPath(const std::string& path) {
  if (path.empty() || IsAbsolutePath(path)) return path;
  return WorkingFolder() + path;  // "" when the working folder cannot be told: kept as given
}

}  // namespace

std::vector<std::string> WithRecentFile(std::vector<std::string> list, const std::string& path) {
  const std::string full = FullPath(path);
  if (full.empty()) return list;
  list = WithoutRecentFile(std::move(list), full);
  list.insert(list.begin(), full);
  if (list.size() > kRecentFiles) list.resize(kRecentFiles);
  return list;
}

std::vector<std::string> WithoutRecentFile(std::vector<std::string> list, const std::string& path) {
  list.erase(std::remove(list.begin(), list.end(), path), list.end());
  return list;
}

void NoteRecentFile(Context& c, const std::string& path) {
  if (path.empty()) return;
  RecentFileStore& store = c.service<RecentFileStore>();
  // The list is a convenience: a settings file that cannot be written never fails an open or a save.
  Quietly(c, [&] { store.SaveRecentFiles(WithRecentFile(store.LoadRecentFiles(), path)); });
}

void OpenRecentFile(Context& c, const std::string& path) {
  Guarded(c, kSiteOpenRecentFile, [&] {
    if (!NameExists(path)) {
      RecentFileStore& store = c.service<RecentFileStore>();
      store.SaveRecentFiles(WithoutRecentFile(store.LoadRecentFiles(), path));
      ShowMessage(c, messages::RecentFileGone(path));
      return;
    }
    if (!SavePromptPasses(c)) return;
    OpenPathList(c, {path});
  });
}

}  // namespace nudax
