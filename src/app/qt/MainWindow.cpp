#include "app/qt/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>

#include "app/Layout.h"
#include "app/LifecycleCommands.h"
#include "app/MenuTable.h"
#include "app/qt/HeldInput.h"
#include "app/qt/Icons.h"
#include "app/qt/WindowPlace.h"
#include "base/qt/TextCodec.h"
#include "dragdrop/DropModeTable.h"
#include "files/FileCommands.h"
#include "links/LinkCommands.h"
#include "model/Messages.h"
#include "model/Report.h"
#include "platform/qt/FileDrops.h"

namespace nudax {

namespace {

QString Q(std::string_view s) { return ToDisplay(s); }

// The window's light grey; under a dark desktop theme the theme's own window colour, which its
// light text is made for.
QColor Grey() {
  const QColor window = QApplication::palette().color(QPalette::Window);
  return window.lightness() < 128 ? window : QColor(192, 192, 192);
}

}  // namespace

MainWindow::MainWindow(std::function<void()> onEnd)
    : host_(*this),
      ctx_(host_),
      onEnd_(std::move(onEnd)),
      queueDrop_([this](std::vector<std::string> paths) { QueueDrop(std::move(paths)); }) {
  // Drops take their turns between other events, on the runner as every command does.
  dropTurns_ = new DropTurns(
      ctx_, drops_, runner_, [this] { return ended_; }, this);
  setObjectName("Form1");
  setWindowTitle(Q(messages::kProgramTitle));
  setWindowIcon(WindowIcon());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Grey());
  setPalette(pal);
  setAutoFillBackground(true);

  pic_ = new QWidget(this);
  pic_->setObjectName("Pic");
  pic_->setAutoFillBackground(true);
  pic_->setPalette(pal);
  setCentralWidget(pic_);
  pic_->installEventFilter(this);

  text1_ = new TextEditor(pic_);
  // Typing and clicks in the editor wait for a running command as the commands they start do.
  auto* held = new HeldInput(runner_, this);
  held->Hold(text1_);
  held->Hold(text1_->viewport());
  connect(text1_, &TextEditor::changed, this, [this] { ctx_.st.textChanged = true; });
  // The checker's answers came in: the links in view are styled and drawn again.
  connect(this, &MainWindow::linksAnswered, text1_, [this] { text1_->Refresh(); });
  // Undo or redo back to the text as last loaded or saved: the text is unchanged again.
  connect(text1_, &TextEditor::savePoint, this, [this](bool atSavePoint) {
    if (atSavePoint) ctx_.st.textChanged = false;
  });
  connect(text1_, &TextEditor::mouseUp, this, [this] { RunCommand(EditorMouseUp); });
  connect(text1_, &TextEditor::clicked, this,
          [this](Pos character) { runner_.Run([this, character] { FollowClickedLink(ctx_, character); }); });
  connect(text1_, &TextEditor::filesDropped, this, queueDrop_);
  connect(text1_, &TextEditor::openInBrowser, this,
          [this](const std::string& address) { runner_.Run([this, address] { OpenInBrowser(ctx_, address); }); });
  connect(text1_, &TextEditor::status, this, [this](const std::string& message) { host_.SetStatus(message); });

  BuildMenus();
  // The editor's context menu offers the program's own commands, with their status messages.
  QList<QAction*> contextActions;
  for (const char* name : {"CutMenu", "CopyMenu", "PasteMenu", "ClearMenu", "SelectAllMenu"})
    if (QAction* a = menuAction(name)) contextActions.push_back(a);
  text1_->SetContextActions(contextActions);
  BuildToolbar();
  BuildLabels();
  BuildReadingAids();
  BuildLinkView();

  // The window comes back as it was left; the first start places it as described below.
  placeRestored_ = RestoreWindowPlace(*this);
  if (!placeRestored_) PlaceClientArea();
}

void MainWindow::PlaceClientArea() {
  // The client area (below the menu bar) starts 510 x 1140 twips from the screen's corner and is
  // 8070 x 5100 twips large. The geometry is the window's inside, so a frame of a window manager
  // goes around it.
  const double dpiX = logicalDpiX() / 1440.0, dpiY = logicalDpiY() / 1440.0;
  const int menu = menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
  const QRect client(qRound(510 * dpiX), qRound(1140 * dpiY), qRound(8070 * dpiX), qRound(5100 * dpiY));
  setGeometry(client.adjusted(0, -menu, 0, 0));
  placedMenuHeight_ = menu;
}

MainWindow::~MainWindow() {
  // The control is deleted with the window's children, after the window's own members: it tells
  // the window nothing more.
  text1_->SetStyler(nullptr);
  disconnect(text1_, nullptr, this, nullptr);
  host_.linkChecker().SetFoldersChanged({});
}

QLabel* MainWindow::MakeLabel(const char* name, const QString& text) {
  auto* label = new QLabel(text, pic_);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setLineWidth(1);
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, Grey());
  pal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
  label->setPalette(pal);
  QFont f = label->font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  label->setFont(f);
  label->setTextFormat(Qt::PlainText);
  label->setFixedHeight(static_cast<int>(255 * logicalDpiY() / 1440.0 + 0.5));
  return label;
}

void MainWindow::BuildLabels() {
  messageLabel_ = MakeLabel("MessageLabel", "");
  levelLabel_ = MakeLabel("LevelLabel", "0");
  dndLabel_ = MakeLabel("DNDLabel", Q(DropModeTable().front().label));
  // The status line takes any length; the layout, not the text, sizes it.
  messageLabel_->setMinimumWidth(0);
  messageLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void MainWindow::BuildMenus() {
  QMenu* current = nullptr;
  std::vector<QKeySequence> shortcuts;
  dropModeGroup_ = new QActionGroup(this);
  dropModeGroup_->setExclusive(true);
  for (const MenuEntry& entry : MenuTable()) {
    if (entry.kind == MenuKind::Menu) {
      current = menuBar()->addMenu(Q(entry.caption));
      current->setObjectName(Q(entry.name));
      current->menuAction()->setObjectName(Q(entry.name));
      actions_[std::string(entry.name)] = current->menuAction();
      continue;
    }
    if (entry.kind == MenuKind::Separator) {
      current->addSeparator();
      continue;
    }
    if (entry.kind == MenuKind::Submenu) {
      QMenu* sub = current->addMenu(Q(entry.caption));
      sub->setObjectName(Q(entry.name));
      sub->menuAction()->setObjectName(Q(entry.name));
      actions_[std::string(entry.name)] = sub->menuAction();
      BuildSubmenu(entry.name, sub);
      continue;
    }
    QAction* action = current->addAction(Q(entry.caption));
    action->setObjectName(Q(entry.name));
    if (!entry.shortcut.empty()) {
      QKeySequence seq(Q(entry.shortcut));
      action->setShortcut(seq);
      shortcuts.push_back(seq);
    }
    if (entry.kind == MenuKind::CheckItem) action->setCheckable(true);
    if (entry.kind == MenuKind::DropModeItem) {
      action->setCheckable(true);
      dropModeGroup_->addAction(action);
      if (entry.dropMode == DropModeTable().front().mode) action->setChecked(true);
      const DropMode mode = entry.dropMode;
      connect(action, &QAction::triggered, this,
              [this, mode] { runner_.Run([this, mode] { ChooseDropMode(ctx_, drops_, mode); }); });
    }
    if (Command command = entry.command) {
      connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
      commandActions_.try_emplace(command, action);
    }
    actions_[std::string(entry.name)] = action;
  }
  // The menus' keys win over the control's own bindings for the same keys.
  text1_->ReleaseKeys(shortcuts);
}

void MainWindow::BuildToolbar() {
  toolbar_ = new QToolBar(pic_);
  toolbar_->setObjectName("Toolbar1");
  toolbar_->setIconSize(QSize(16, 16));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  // The row fills its background with the grey the client area would draw under it (the window's
  // colour, not the buttons' a toolbar takes by default): a repaint of the position indicator (a
  // label without a background of its own) then stops at the row, and does not paint the client
  // area and run its layout on each key.
  toolbar_->setBackgroundRole(QPalette::Window);
  toolbar_->setAutoFillBackground(true);
  int position = 0;
  std::vector<QKeySequence> shortcuts;
  for (const ToolbarButton& button : ToolbarTable()) {
    ++position;
    const QString name = button.key.empty() ? QString("gap%1").arg(position) : Q(button.key);
    // A button whose command has a menu entry shares that entry's action, and so its shortcut.
    auto shared = commandActions_.find(button.command);
    QAction* action = shared != commandActions_.end() ? shared->second : nullptr;
    if (!action) {
      action = new QAction(Q(button.tooltip), this);
      action->setObjectName(name);
      if (Command command = button.command)
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
      if (!button.shortcut.empty()) {
        action->setShortcut(QKeySequence(Q(button.shortcut)));
        shortcuts.push_back(action->shortcut());
      }
    }
    action->setIcon(ToolbarIcon(button.picture));
    action->setIconVisibleInMenu(false);
    action->setToolTip(Q(button.tooltip));
    toolbar_->addAction(action);
    if (auto* tb = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action))) {
      tb->setAccessibleName(button.key.empty() ? QString() : Q(button.tooltip));
      tb->setObjectName(name + "Button");
      if (button.key.empty()) tb->setFocusPolicy(Qt::NoFocus);
    }
  }
  // As for the menus: the buttons' keys win over the control's own bindings for the same keys.
  text1_->ReleaseKeys(shortcuts);
}

QAction* MainWindow::menuAction(std::string_view name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::Load() {
  // Each step on its own, as in LoadState.
  Quietly(ctx_, [&] { setAcceptDrops(true); });
  LoadState(ctx_);
  Quietly(ctx_, [&] {
    show();
    // The menu bar's height is known for certain once it is shown.
    if (!placeRestored_ && menuBar()->height() != placedMenuHeight_) PlaceClientArea();
  });
  Quietly(ctx_, [&] {
    // The keyboard reaches the editor at once, with or without a window manager.
    raise();
    activateWindow();
    text1_->SetFocus();
  });
  Quietly(ctx_, [&] { menuAction("UndoMenu")->setText("&Undo\tCtrl+Z"); });
  Quietly(ctx_, [&] { menuAction("UndoMenu")->setVisible(false); });
}

void MainWindow::RunCommand(Command command) {
  // A failure that the command let out is told, not only dropped by the runner.
  runner_.Run([this, command] {
    KeepFailure([&] { command(ctx_); }, [this](const std::string& message) { host_.SetStatus(message); });
  });
}

void MainWindow::End() {
  if (ended_) return;
  ended_ = true;
  runner_.Stop();
  SaveWindowPlace(*this);
  if (onEnd_) onEnd_();
  // An end that returned leaves the main loop too (only that loop: an exit with none running would
  // end every later one at once).
  if (inMainLoop_) QCoreApplication::exit(0);
}

void MainWindow::RunMainLoop() {
  if (ended_) return;
  inMainLoop_ = true;
  QApplication::exec();
  inMainLoop_ = false;
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (ended_) {
    e->accept();
    return;
  }
  if (runner_.Running()) {
    // Asked while a command runs: the close waits its turn as any command does, then ends the
    // program once the save prompt lets it.
    e->ignore();
    runner_.Queue([this] {
      if (!SavePromptPasses(ctx_)) return;
      End();
      hide();
    });
    return;
  }
  bool passes = false;
  runner_.Run([&] { passes = SavePromptPasses(ctx_); });
  if (passes) {
    e->accept();
    End();  // closing the window ends the program
  } else {
    e->ignore();
  }
}

void MainWindow::RunLayout() { RunLayout(true); }

void MainWindow::RunLayout(bool always) {
  if (inLayout_ || reportingLayoutFailure_) return;
  inLayout_ = true;
  const double tx = 1440.0 / logicalDpiX(), ty = 1440.0 / logicalDpiY();
  try {
    LayoutInput in;
    in.innerWidth = pic_->width() * tx;
    in.innerHeight = pic_->height() * ty;
    in.toolbarHeight = toolbar_->sizeHint().height() * ty;
    in.labelHeight = messageLabel_->height() * ty;
    // The controls stand where the same sizes put them last time.
    const LaidOut now{in, tx, ty};
    if (!always && laidOut_ && *laidOut_ == now) {
      inLayout_ = false;
      return;
    }
    laidOut_.reset();
    const LayoutResult r = ComputeLayout(in);
    auto px = [&](const Rect& rt) {
      const PixelRect p = ToPixels(rt, tx, ty);
      return QRect(p.left, p.top, p.width, p.height);
    };
    toolbar_->setGeometry(px(r.toolbar));
    text1_->Place(px(r.text), qRound(r.rightMargin / tx));
    for (auto [label, rect] : {std::pair{messageLabel_, r.message}, {levelLabel_, r.level}, {dndLabel_, r.dnd}}) {
      QRect g = px(rect);
      g.setHeight(label->height());
      label->setGeometry(g);
    }
    laidOut_ = now;
  } catch (...) {
    // Reporting repaints, and the repaint would run this failing layout again.
    inLayout_ = false;
    reportingLayoutFailure_ = true;
    ShowMessage(ctx_, ErrorText(kSiteLayout, FailureText(std::current_exception())));
    reportingLayoutFailure_ = false;
    return;
  }
  inLayout_ = false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  // Each paint of the client area lays it out, unless nothing the layout reads has changed since
  // it last ran; so does a control that asks for a new layout (the toolbar's height may change,
  // and its row, which draws its own background, repaints without a paint of the client area).
  if (watched == pic_) {
    switch (e->type()) {
      case QEvent::Resize:
      case QEvent::Paint:
      case QEvent::LayoutRequest:
        RunLayout(false);
        break;
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

void MainWindow::QueueDrop(std::vector<std::string> paths) { dropTurns_->Queue(std::move(paths)); }

void MainWindow::dragEnterEvent(QDragEnterEvent* e) { TakeFileDrag(e, queueDrop_); }
void MainWindow::dragMoveEvent(QDragMoveEvent* e) { TakeFileDrag(e, queueDrop_); }
void MainWindow::dropEvent(QDropEvent* e) { TakeFileDrag(e, queueDrop_); }

}  // namespace nudax
