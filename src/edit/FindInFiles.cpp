/*
 * Builds a search request from the selection or the last search text, the shown file's folder and
 * the level's files, and starts the search the user confirms. A result chosen later is opened
 * through ShowFoundAsNextLevel and its match selected. Both paths end by storing the sought text
 * in c.st.findString, which FindNext uses.
 */
#include "edit/FindInFiles.h"

#include <algorithm>

#include "files/FoundList.h"
#include "model/Report.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace nudax {

namespace {

// The current level's list, each file once, in its order.
std::vector<std::string> LevelFiles(const NavigationHistory& nav) {
  std::vector<std::string> files;
  for (long k = 0; k <= nav.Last(); ++k) {
    const std::string& path = nav.PathAt(nav.Level(), k);
    // Empty paths are skipped and a repeated one keeps its first place: a, b, a gives a, b.
    if (!path.empty() && std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
  }
  return files;
}

}  // namespace

void FindInFiles(Context& c) {
  Guarded(c, kSiteFindInFiles, [&] {
    FileSearchRequest offered;
    Editor& ed = c.editor();
    offered.what = ed.SelLength() > 0 ? ed.SelText() : c.st.findString;
    const std::string_view folder = SplitPath(c.st.shownPath).folder;
    offered.folder = folder.empty() ? WorkingFolder() : std::string(folder);
    offered.files = LevelFiles(c.st.nav);
    auto& host = c.service<FileSearchHost>();
    const auto request = host.AskFileSearch(offered);
    // Returning here leaves the previous search text untouched.
    if (!request || request->what.empty()) return;
    c.st.findString = request->what;
    ShowMessage(c, "");
    host.StartFileSearch(*request);
  });
}

void OpenFoundMatch(Context& c, const std::vector<std::string>& files, long chosen, Pos offset, Pos length) {
  Guarded(c, kSiteOpenFoundMatch, [&] {
    if (!ShowFoundAsNextLevel(c, files, chosen)) return;
    Editor& ed = c.editor();
    // The file may have changed since it was searched: a match past its end selects nothing.
    if (offset < 0 || offset + length > ed.Length()) return;
    // Asked before the caret moves, so that a match already visible does not shift the view.
    const bool shown = ed.InView(offset);
    ed.SetSelStart(offset);
    ed.SetSelLength(length);
    if (!shown) ed.ShowInMiddle(offset);
    c.st.findString = ed.SelText();
  });
}

}  // namespace nudax
