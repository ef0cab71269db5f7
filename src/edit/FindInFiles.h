// Edit, Find in Files...: the dialog, the search started off the interface thread, and a chosen
// result opened at its match with the files found as the list of the next level.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "edit/FileSearch.h"
#include "model/Context.h"

namespace nudax {

// The window's part of it.
class FileSearchHost {
 public:
  virtual ~FileSearchHost() = default;
  // The dialog, filled with what is offered (the text, the shown file's folder, the current
  // level's list) and with what the user chose last time for the rest; nothing when cancelled.
  virtual std::optional<FileSearchRequest> AskFileSearch(const FileSearchRequest& offered) = 0;
  // Runs the search away from the interface thread, its results streaming into the window's list;
  // a search still running is stopped first.
  virtual void StartFileSearch(const FileSearchRequest& request) = 0;
};

void FindInFiles(Context& c);

// A result chosen: `files` (the files with matches, in the order found) become the list of the
// next level, files[chosen] opens there with its match selected, and Find Next goes on from it.
void OpenFoundMatch(Context& c, const std::vector<std::string>& files, long chosen, Pos offset, Pos length);

}  // namespace nudax
