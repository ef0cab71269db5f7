// File, Recent Files on Qt: the entries made from the kept list each time the menu opens.
#pragma once

#include <QMenu>
#include <functional>
#include <string>
#include <vector>

namespace nudax {

// Fills menu with one entry a path, newest first; a path that no longer names a file is drawn
// greyed and still chosen like the others (choosing it takes it off the list). An empty list shows
// one disabled "(none)".
void FillRecentFilesMenu(QMenu& menu, const std::vector<std::string>& paths,
                         const std::function<void(const std::string&)>& chosen);

}  // namespace nudax
