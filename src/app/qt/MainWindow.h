// The main window: the menus, the toolbar, the editor and the three labels, built from the tables.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Layout.h"
#include "app/MenuTable.h"
#include "app/qt/QtHost.h"
#include "base/Failure.h"
#include "dragdrop/Drops.h"
#include "dragdrop/qt/DropTurns.h"
#include "links/LinkStyler.h"
#include "model/CommandRunner.h"
#include "model/Context.h"
#include "text/qt/TextEditor.h"

class QAction;
class QActionGroup;
class QDockWidget;
class QMenu;

namespace nudax {
class FileWatch;
class LinkFolderWatch;
class BackLinksRun;
class FileSearchRun;
class FoundPane;
class PositionIndicator;
struct FileSearchRequest;
}  // namespace nudax

namespace nudax {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // onEnd runs when the program ends (Exit, or the window closed); it must stop everything at once.
  explicit MainWindow(std::function<void()> onEnd);
  ~MainWindow() override;

  // The start-up steps: drop target, first state, title, clipboard, shown window, focus, hidden Undo.
  void Load();

  Context& context() { return ctx_; }
  Drops& drops() { return drops_; }
  DropTurns& dropTurns() { return *dropTurns_; }
  QtHost& host() { return host_; }
  TextEditor* text1() const { return text1_; }
  QLabel* messageLabel() const { return messageLabel_; }
  QLabel* levelLabel() const { return levelLabel_; }
  QLabel* dndLabel() const { return dndLabel_; }
  QToolBar* toolbar() const { return toolbar_; }
  QWidget* pic() const { return pic_; }
  QAction* menuAction(std::string_view name) const;
  QLabel* positionLabel() const;
  FileWatch* fileWatch() const { return fileWatch_; }
  LinkFolderWatch* linkFolderWatch() const { return linkFolders_; }
  // The indicator and the file watch follow what the events of this turn did, once per frame.
  void ScheduleFollowUp();

  bool ended() const { return ended_; }
  void End();
  // Every trigger runs its command through here, one command at a time.
  CommandRunner& runner() { return runner_; }
  void RunCommand(Command command);
  // Runs the application's event loop until the program ends.
  void RunMainLoop();
  // Runs the layout of the controls for the current size.
  void RunLayout();
  // Find in Files: the found list shown below the editor, filled as the search goes (BrowseViews.cpp).
  void StartFileSearch(const FileSearchRequest& request);
  FoundPane* findPane() const { return findPane_; }
  FileSearchRun* fileSearch() const { return fileSearch_; }
  QDockWidget* findDock() const { return findDock_; }
  // What Links Here: the links to path from the files under folder, listed below the editor.
  void ShowBackLinks(const std::string& path, const std::string& folder);
  // A file the program wrote or the watch saw change: the link index reads it again.
  void FileWritten(const std::string& path);
  FoundPane* linksPane() const { return linksPane_; }
  BackLinksRun* backLinks() const { return backLinks_; }
  QDockWidget* linksDock() const { return linksDock_; }

 signals:
  // New answers of the host's LinkStatus have come in: what the links lead to may be drawn
  // otherwise now. Emitted on this thread, a few times a batch of checks at most.
  void linksAnswered();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void BuildMenus();
  // The entries of a menu the window makes each time it opens (BrowseViews.cpp).
  void BuildSubmenu(std::string_view name, QMenu* menu);
  void BuildToolbar();
  void BuildLabels();
  void PlaceClientArea();
  // Lays out when always is set or when a size the layout reads is not the one it last ran with.
  void RunLayout(bool always);
  void QueueDrop(std::vector<std::string> paths);
  QLabel* MakeLabel(const char* name, const QString& text);
  void BuildReadingAids();
  void FollowUp();
  void BuildLinkView();
  void FollowUpLinks();
  void WatchLinkFolders();

  QWidget* pic_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  TextEditor* text1_ = nullptr;
  QLabel* messageLabel_ = nullptr;
  QLabel* levelLabel_ = nullptr;
  QLabel* dndLabel_ = nullptr;
  QActionGroup* dropModeGroup_ = nullptr;
  std::map<std::string, QAction*, std::less<>> actions_;  // the menus and their entries, by name
  std::map<Command, QAction*> commandActions_;            // the menu entry of each command

  QtHost host_;
  Context ctx_;
  CommandRunner runner_;
  Drops drops_;
  DropTurns* dropTurns_ = nullptr;
  std::function<void()> onEnd_;
  // What the window and the editor do with dropped files.
  std::function<void(std::vector<std::string>)> queueDrop_;
  bool ended_ = false;
  bool inMainLoop_ = false;
  int placedMenuHeight_ = 0;    // the menu bar's height the client area was placed below
  bool placeRestored_ = false;  // the size and place are those of the last run
  bool inLayout_ = false;
  struct LaidOut {
    LayoutInput in;
    double twipsPerPixelX = 0, twipsPerPixelY = 0;
    bool operator==(const LaidOut&) const = default;
  };
  std::optional<LaidOut> laidOut_;  // what the last layout that ran to its end was given
  bool reportingLayoutFailure_ = false;
  PositionIndicator* position_ = nullptr;
  FileWatch* fileWatch_ = nullptr;
  QTimer followUp_;
  LinkFolderWatch* linkFolders_ = nullptr;
  std::unique_ptr<LinkStyler> styler_;  // the links and markup of the shown text, for its view
  bool newText_ = false;                // a new text was shown this turn: its colours are chosen
  // The found lists below the editor, made on first use.
  QDockWidget* FoundDock(const char* name, const QString& title, FoundPane*& pane);
  void ChooseFound(FoundPane* pane, int row);
  QDockWidget* findDock_ = nullptr;
  FoundPane* findPane_ = nullptr;
  FileSearchRun* fileSearch_ = nullptr;
  QDockWidget* linksDock_ = nullptr;
  FoundPane* linksPane_ = nullptr;
  BackLinksRun* backLinks_ = nullptr;
};

}  // namespace nudax
