// The main window: the menus, the toolbar, the editor and the three labels, built from the tables.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <map>
#include <memory>
#include <string>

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

namespace nudax {
class FileWatch;
class LinkFolderWatch;
class PositionIndicator;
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
  void BuildToolbar();
  void BuildLabels();
  void PlaceClientArea();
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
  bool reportingLayoutFailure_ = false;
  PositionIndicator* position_ = nullptr;
  FileWatch* fileWatch_ = nullptr;
  QTimer followUp_;
  LinkFolderWatch* linkFolders_ = nullptr;
  std::unique_ptr<LinkStyler> styler_;  // the links and markup of the shown text, for its view
  bool newText_ = false;                // a new text was shown this turn: its colours are chosen
};

}  // namespace nudax
