// The main window's part in showing links: the styler of the shown text, the keys and menu that
// follow a link, the colours chosen for each text shown, and the links checked anew for each text
// shown, when a folder they lead into changes, and when the window comes back into focus (the
// styler has them checked anew when the text changes).
#include <QEvent>

#include "app/LifecycleCommands.h"
#include "app/qt/LinkFolderWatch.h"
#include "app/qt/MainWindow.h"
#include "links/LinkCommands.h"
#include "links/LinkStatus.h"
#include "links/LinkStyler.h"

namespace nudax {

void MainWindow::BuildLinkView() {
  styler_ = std::make_unique<LinkStyler>(ctx_);
  text1_->SetStyler(styler_.get());
  // Ctrl+Enter and Follow Link do what a click there does.
  connect(text1_, &TextEditor::followLink, this, [this] {
    runner_.Run([this] {
      EditorMouseUp(ctx_);
      FollowLink(ctx_);
    });
    ScheduleFollowUp();
  });
  // Files may come or go in the folders the links lead into; their links are checked again then.
  linkFolders_ = new LinkFolderWatch(
      [this] {
        if (ended_) return;
        ctx_.service<LinkStatus>().Forget();
        text1_->Refresh();
        WatchLinkFolders();  // a folder that was missing may be there now
      },
      this);
  host_.linkChecker().SetFoldersChanged([this] {
    QMetaObject::invokeMethod(
        this, [this] { WatchLinkFolders(); }, Qt::QueuedConnection);
  });
  connect(text1_, &TextEditor::documentShown, this, [this] {
    newText_ = true;
    // Whatever the marks said before, the disk may have changed since: a text shown again, by a
    // reload or a return to it, has its links checked anew.
    ctx_.service<LinkStatus>().NewShowing();
    WatchLinkFolders();
    ScheduleFollowUp();
  });
}

void MainWindow::WatchLinkFolders() {
  if (linkFolders_ && !ended_) linkFolders_->Follow(host_.linkChecker().Folders());
}

void MainWindow::FollowUpLinks() {
  // Once a turn: the file a new text came from is known by now.
  if (newText_) {
    newText_ = false;
    ChooseHtmlColours(ctx_);
  }
}

void MainWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() != QEvent::ActivationChange || !isActiveWindow() || ended_) return;
  // Files may have come or gone while the window was away.
  ctx_.service<LinkStatus>().Forget();
  text1_->Refresh();
}

}  // namespace nudax
