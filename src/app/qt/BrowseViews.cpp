// The window's parts for browsing a folder of pages: the Recent Files menu and the found lists
// (Find in Files, What Links Here) docked below the editor.
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QTreeView>

#include "app/qt/FileWatch.h"
#include "app/qt/MainWindow.h"
#include "base/qt/TextCodec.h"
#include "edit/FindInFiles.h"
#include "edit/qt/FileSearchRun.h"
#include "files/RecentFiles.h"
#include "files/qt/FoundPane.h"
#include "files/qt/RecentFilesMenu.h"
#include "links/WhatLinksHere.h"
#include "links/qt/BackLinksRun.h"

namespace nudax {

void MainWindow::BuildSubmenu(std::string_view name, QMenu* menu) {
  if (name != "RecentFilesMenu") return;
  // Made anew each time it opens, so a file gone since shows greyed; once at start, so it is never empty.
  auto fill = [this, menu] {
    FillRecentFilesMenu(*menu, host_.LoadRecentFiles(),
                        [this](const std::string& path) { runner_.Run([this, path] { OpenRecentFile(ctx_, path); }); });
  };
  fill();
  connect(menu, &QMenu::aboutToShow, this, fill);
}

QDockWidget* MainWindow::FoundDock(const char* name, const QString& title, FoundPane*& pane) {
  auto* dock = new QDockWidget(title, this);
  dock->setObjectName(name);
  dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  dock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
  pane = new FoundPane(dock);
  dock->setWidget(pane);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  FoundPane* made = pane;
  connect(pane, &FoundPane::chosen, this, [this, made](int row) { ChooseFound(made, row); });
  return dock;
}

void MainWindow::ChooseFound(FoundPane* pane, int row) {
  const FoundModel& m = pane->model();
  if (row < 0 || row >= m.rowCount()) return;
  const FoundRow& r = m.Row(row);
  // Copies: the list may change before the command has its turn, and while it lets events run.
  runner_.Run([this, files = m.Files(), chosen = m.FileOf(row), offset = r.offset, length = r.length] {
    OpenFoundMatch(ctx_, files, chosen, offset, length);
    text1_->SetFocus();
  });
}

void MainWindow::StartFileSearch(const FileSearchRequest& request) {
  if (!findDock_) {
    findDock_ = FoundDock("FindInFilesDock", tr("Find in Files"), findPane_);
    fileSearch_ = new FileSearchRun(*findPane_, this);
  }
  findDock_->show();
  findDock_->raise();
  fileSearch_->Start(request);
  findPane_->view()->setFocus();  // Enter opens a result, Escape stops the search
}

void MainWindow::ShowBackLinks(const std::string& path, const std::string& folder) {
  if (!linksDock_) {
    linksDock_ = FoundDock("WhatLinksHereDock", tr("What Links Here"), linksPane_);
    if (findDock_) tabifyDockWidget(findDock_, linksDock_);
    backLinks_ = new BackLinksRun(
        *linksPane_,
        [this](const std::string& shown, std::size_t links, bool complete, std::size_t files) {
          runner_.Run([this, shown, links, complete, files] { ReportBackLinks(ctx_, shown, links, complete, files); });
        },
        this);
    // A change the watch sees of the shown file is one the index follows.
    if (fileWatch_)
      connect(&fileWatch_->watcher(), &QFileSystemWatcher::fileChanged, this, [this](const QString& changed) {
        const QByteArray name = QFile::encodeName(changed);
        FileWritten(std::string(name.constData(), static_cast<std::size_t>(name.size())));
      });
  }
  linksDock_->setWindowTitle(tr("What Links Here: %1").arg(ToDisplay(path)));
  linksDock_->show();
  linksDock_->raise();
  backLinks_->Show(path, folder);
  linksPane_->view()->setFocus();
}

void MainWindow::FileWritten(const std::string& path) {
  if (backLinks_) backLinks_->Refresh(path);
}

}  // namespace nudax
