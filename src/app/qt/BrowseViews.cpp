// The window's parts for browsing a folder of pages: the Recent Files menu.
#include <QMenu>

#include "app/qt/MainWindow.h"
#include "files/RecentFiles.h"
#include "files/qt/RecentFilesMenu.h"

namespace nudax {

void MainWindow::BuildSubmenu(std::string_view name, QMenu* menu) {
  if (name != "RecentFilesMenu") return;
  // Made anew each time it opens, so a file gone since shows greyed; once at start, so it is never empty.
  auto fill = [this, menu] {
    FillRecentFilesMenu(*menu, host_.LoadRecentFiles(),
                        [this](const std::string& path) { OpenRecentFile(ctx_, path); });
  };
  fill();
  connect(menu, &QMenu::aboutToShow, this, fill);
}

}  // namespace nudax
