// The main window's aids to reading: the position indicator, the watch on the shown file, and the
// remembered font and zoom.
#include <QAction>
#include <QApplication>

#include "app/qt/FileWatch.h"
#include "app/qt/MainWindow.h"
#include "app/qt/PositionIndicator.h"
#include "app/qt/ViewSettings.h"

namespace nudax {

void MainWindow::BuildReadingAids() {
  RestoreViewSettings(*text1_);
  connect(text1_, &TextEditor::zoomed, this, [this] { RememberViewSettings(*text1_); });
  position_ = new PositionIndicator(toolbar_, *text1_, [this] { return ctx_.st.textChanged; });
  fileWatch_ = new FileWatch(ctx_, runner_, this);
  // Many changes in one turn (a key, a command, a drop) are shown once, when the turn is done.
  followUp_.setSingleShot(true);
  followUp_.setInterval(0);
  connect(&followUp_, &QTimer::timeout, this, [this] { FollowUp(); });
  connect(text1_, &TextEditor::positionChanged, this, [this] {
    position_->Follow();
    ScheduleFollowUp();
  });
  // A command may change TextChanged or the shown file without touching the text.
  for (QAction* a : findChildren<QAction*>()) connect(a, &QAction::triggered, this, [this] { ScheduleFollowUp(); });
}

void MainWindow::ScheduleFollowUp() {
  if (!followUp_.isActive()) followUp_.start();
}

void MainWindow::FollowUp() {
  if (ended_) return;
  position_->Refresh();
  fileWatch_->Follow();
  FollowUpLinks();
}

QLabel* MainWindow::positionLabel() const { return position_; }

}  // namespace nudax
