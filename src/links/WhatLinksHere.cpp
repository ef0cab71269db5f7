/*
 * Asks the host for the files that link to the shown one, starting at its folder or, for a bare
 * file name, the working folder, and later puts the outcome in the status line.
 */
#include "links/WhatLinksHere.h"

#include "model/Messages.h"
#include "model/Report.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace nudax {

void WhatLinksHere(Context& c) {
  Guarded(c, kSiteWhatLinksHere, [&] {
    const std::string path = c.st.shownPath;
    if (path.empty()) {
      ShowMessage(c, messages::kNoFilename);
      return;
    }
    const std::string_view folder = SplitPath(path).folder;
    c.service<BackLinksHost>().ShowBackLinks(path, folder.empty() ? WorkingFolder() : std::string(folder));
  });
}

void ReportBackLinks(Context& c, const std::string& path, std::size_t links, bool complete, std::size_t files) {
  // Checked first: with only part of the files read, zero links does not prove that no file links
  // here.
  if (!complete) {
    ShowMessage(c, messages::BackLinksIncomplete(files));
  } else if (links == 0) {
    ShowMessage(c, messages::NoBackLinks(path));
  } else {
    ShowMessage(c, "");
  }
}

}  // namespace nudax
