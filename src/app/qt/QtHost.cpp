#include "app/qt/QtHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <ctime>
#include <stdexcept>

#include "app/qt/FileChooserDialog.h"
#include "app/qt/MainWindow.h"
#include "app/qt/ViewSettings.h"
#include "base/qt/TextCodec.h"
#include "edit/ShortDate.h"
#include "edit/qt/FindForm.h"
#include "edit/qt/FindInFilesForm.h"
#include "edit/qt/FontChoice.h"
#include "edit/qt/GoToLineForm.h"
#include "edit/qt/ReplaceForm.h"
#include "files/ChooseFiles.h"
#include "model/Messages.h"
#include "platform/qt/FileNameText.h"
#include "printhelp/qt/HelpForm.h"
#include "printhelp/qt/QtPrintJob.h"
#include "text/qt/TextEditor.h"

namespace nudax {

namespace {

QString Q(std::string_view s) { return ToDisplay(s); }

// The search text, which is kept as characters, for a dialog's box; and what was typed there back
// as characters, refused (false) when the shown text could not hold it, as typing refuses it.
QString SearchShown(const std::string& characters) { return QString::fromUtf8(characters); }
bool SearchTyped(const QString& typed, Encoding encoding, std::string* characters) {
  std::string bytes;
  *characters = typed.toStdString();
  return EncodeText(typed, encoding, &bytes);
}

// The dialogs are made on first use and afterwards only hidden, so they keep what they held.
template <typename Form>
Form* MadeOnFirstUse(QPointer<QWidget>& slot, QWidget* parent) {
  auto* form = qobject_cast<Form*>(slot.data());
  if (!form) {
    form = new Form(parent);
    slot = form;
  }
  return form;
}

// For as long as it lives a modal window is open; when it closes, the window that was active before
// is active again, and for the main window the keyboard goes to the editor. Not every window
// system hands activation back by itself (none does without a window manager).
class FocusReturn {
 public:
  explicit FocusReturn(MainWindow& window) : window_(window), before_(QApplication::activeWindow()) {}
  ~FocusReturn() {
    QWidget* back = before_ && before_ != &window_ && before_->isVisible() ? before_.data() : &window_;
    back->activateWindow();
    if (back == &window_) window_.text1()->SetFocus();
  }
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  MainWindow& window_;
  QPointer<QWidget> before_;
};

}  // namespace

QtHost::QtHost(MainWindow& window) : window_(window) {
  auto links = std::make_unique<LinkChecker>();
  // From the checker's thread: the window hears of the answers in its own, with the next events.
  links->SetAnswered([&window] {
    QMetaObject::invokeMethod(
        &window, [&window] { emit window.linksAnswered(); }, Qt::QueuedConnection);
  });
  links_ = std::move(links);
}
QtHost::~QtHost() = default;

Editor& QtHost::editor() { return *window_.text1(); }

void QtHost::SetStatus(std::string_view text) {
  // The label shows what fits; its tooltip and a screen reader get the whole message.
  const QString shown = Q(text);
  window_.messageLabel()->setText(shown);
  window_.messageLabel()->setToolTip(shown);
}
void QtHost::SetTitle(std::string_view text) { window_.setWindowTitle(Q(text)); }
void QtHost::SetLevelLabel(std::string_view text) { window_.levelLabel()->setText(Q(text)); }
void QtHost::SetDndLabel(std::string_view text) { window_.dndLabel()->setText(Q(text)); }

void QtHost::SetMenuChecked(std::string_view menuName, bool checked) {
  if (QAction* a = window_.menuAction(menuName)) a->setChecked(checked);
}

void QtHost::Repaint() { window_.repaint(); }

LinkTarget QtHost::TargetOf(const std::string& shownPath, std::string_view target) {
  return links_->TargetOf(shownPath, target);
}
void QtHost::MarkVisited(const std::string& path) { links_->MarkVisited(path); }
void QtHost::Forget() { links_->Forget(); }
void QtHost::NewShowing() { links_->NewShowing(); }

void QtHost::ProcessEvents() {
  // A command triggered by these events waits on the window's command runner for this one to end.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Answer QtHost::MessageBox(std::string_view prompt, Buttons buttons, std::string_view title) {
  QMessageBox box(dialogParent());
  box.setWindowTitle(Q(title.empty() ? messages::kBoxTitle : title));
  box.setText(Q(prompt));
  box.setTextFormat(Qt::PlainText);
  switch (buttons) {
    case Buttons::OkOnly:
      box.setIcon(QMessageBox::NoIcon);
      box.setStandardButtons(QMessageBox::Ok);
      box.setDefaultButton(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case Buttons::YesNoCancelQuestion:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case Buttons::YesNoExclamation:
      box.setIcon(QMessageBox::Warning);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::No);
      break;
    case Buttons::YesNoWarning:
      box.setIcon(QMessageBox::Warning);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      break;
  }
  {
    FocusReturn back(window_);
    box.exec();
  }
  auto* clicked = box.clickedButton();
  switch (box.standardButton(clicked)) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Ok:
      return Answer::Ok;
    default:
      // Closed without a button: the safe answer, which discards nothing.
      return buttons == Buttons::YesNoExclamation || buttons == Buttons::YesNoWarning ? Answer::No
             : buttons == Buttons::OkOnly                                             ? Answer::Ok
                                                                                      : Answer::Cancel;
  }
}

std::string QtHost::ClipboardText() {
  // In the editor text's encoding; a character that a Latin-1 text cannot hold refuses the whole
  // paste, so that nothing is ever stored as "?".
  std::string bytes;
  if (!EncodeText(QGuiApplication::clipboard()->text(), editor().encoding(), &bytes)) {
    SetStatus(messages::kLatin1Refusal);
    return {};
  }
  return bytes;
}

void QtHost::SetClipboardText(std::string_view text) {
  // The characters as the editor shows them, decided by the text's encoding and not by whether
  // these bytes alone would form UTF-8.
  QGuiApplication::clipboard()->setText(DecodeText(text, editor().encoding()));
}

void QtHost::SetBusy(bool busy) {
  if (busy) {
    if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
    QApplication::restoreOverrideCursor();
  }
}

FileChoice QtHost::ShowFileChooser(const FileChooserRequest& request) {
  FileChooserDialog dialog(dialogParent(), Q(request.title));
  dialog.setObjectName("FileChooser");
  // "Any" lists every file; "*.*" would list only names with a dot here.
  dialog.setNameFilters({"Any (*)", "Html (*.htm *.html)", "Txt (*.txt)"});
  if (request.flags == FileChooserFlags::ExistingFiles) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
  } else {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  }
  const QString initial = FileNameToQt(request.initialName);
  if (!request.initialName.empty() && request.initialName != "*.*") {
    const QFileInfo info(initial);
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  } else if (!lastFolder_.isEmpty()) {
    dialog.setDirectory(lastFolder_);
  }
  FileChoice choice;
  int result;
  {
    FocusReturn back(window_);
    result = dialog.exec();
  }
  if (result != QDialog::Accepted) return choice;
  // The names as typed (the view's selection writes them there in its order), so the shown file
  // selected at the start and the view's own order change nothing; a name typed with a folder
  // keeps it.
  std::vector<std::string> typed;
  if (const auto* box = dialog.findChild<QLineEdit*>("fileNameEdit")) {
    const std::string text = FileNameFromQt(box->text());
    if (request.flags == FileChooserFlags::ExistingFiles)
      typed = TypedNames(text);
    else if (!text.empty())
      typed.push_back(text);
  }
  const QDir folder = dialog.directory();
  std::vector<std::string> paths;
  for (const std::string& name : typed) {
    QString path = FileNameToQt(name);
    if (path == "~" || path.startsWith("~/")) path = QDir::homePath() + path.mid(1);
    paths.push_back(FileNameFromQt(QDir::cleanPath(folder.absoluteFilePath(path))));
  }
  // A chooser without a name box: what it selected.
  if (paths.empty())
    for (const QString& file : dialog.selectedFiles()) paths.push_back(FileNameFromQt(QDir::cleanPath(file)));
  if (paths.empty()) return choice;
  choice = ChoiceOfPaths(paths);
  lastFolder_ = QFileInfo(FileNameToQt(paths.front())).absolutePath();
  return choice;
}

FindDialogResult QtHost::ShowFindDialog(const std::string& findText) {
  const Encoding encoding = editor().encoding();
  auto* form = MadeOnFirstUse<FindForm>(findForm_, dialogParent());
  FindDialogResult r;
  {
    FocusReturn back(window_);
    r.button = form->Run(SearchShown(findText), ScreenSize());
  }
  r.matchCase = form->MatchCase();
  if (!SearchTyped(form->FindText(), encoding, &r.findText) && r.button == FindDialogResult::Button::Ok) {
    // Refused as typing refuses it, so that nothing is searched for or stored as "?".
    SetStatus(messages::kLatin1Refusal);
    r.button = FindDialogResult::Button::Cancel;
  }
  // Closed by its close box: discarded, so the next use starts afresh.
  if (r.button == FindDialogResult::Button::Closed) delete form;
  return r;
}

std::optional<FileSearchRequest> QtHost::AskFileSearch(const FileSearchRequest& offered) {
  auto* form = MadeOnFirstUse<FindInFilesForm>(findInFilesForm_, dialogParent());
  FocusReturn back(window_);
  return form->Run(offered, editor().encoding());
}

void QtHost::StartFileSearch(const FileSearchRequest& request) {
  // Find Next goes on with the case rule of this search.
  if (auto* check = MadeOnFirstUse<FindForm>(findForm_, dialogParent())->findChild<QCheckBox*>("Check1"))
    check->setChecked(request.matchCase);
  window_.StartFileSearch(request);
}

Pos QtHost::AskLineNumber(Pos current, Pos lines) {
  GoToLineForm form(dialogParent(), current, lines);
  FocusReturn back(window_);
  return form.Run();
}

void QtHost::ChooseTextFont() {
  TextEditor* editor = window_.text1();
  QFont font = editor->TextFont();
  {
    FocusReturn back(window_);
    if (!ChooseFixedPitchFont(dialogParent(), &font)) return;
  }
  font.setFixedPitch(true);
  editor->SetBaseFont(font);
  editor->SetZoom(0);
  RememberViewSettings(*editor);
}

bool QtHost::FindDialogMatchCase() {
  auto* form = qobject_cast<FindForm*>(findForm_.data());
  return form && form->MatchCase();
}

ReplaceDialogResult QtHost::ShowReplaceDialog(const std::string& findText) {
  const Encoding encoding = editor().encoding();
  auto* form = MadeOnFirstUse<ReplaceForm>(replaceForm_, dialogParent());
  ReplaceDialogResult r;
  {
    FocusReturn back(window_);
    r.button = form->Run(SearchShown(findText), ScreenSize());
  }
  r.matchCase = form->MatchCase();
  const bool find = SearchTyped(form->FindText(), encoding, &r.findText);
  const bool replace = EncodeText(form->ReplaceText(), encoding, &r.replaceText);
  const bool used =
      r.button == ReplaceDialogResult::Button::Verify || r.button == ReplaceDialogResult::Button::ReplaceAll;
  if (used && !(find && replace)) {
    SetStatus(messages::kLatin1Refusal);
    r.button = ReplaceDialogResult::Button::Cancel;
  }
  if (r.button == ReplaceDialogResult::Button::Closed) delete form;
  return r;
}

void QtHost::ShowHelp(const std::string& text) {
  auto* form = MadeOnFirstUse<HelpForm>(helpForm_, dialogParent());
  form->SetText(ToDisplay(text));
  FocusReturn back(window_);
  form->exec();
}

std::unique_ptr<PrintJob> QtHost::OpenPrintJob() {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (printer.isNull()) throw std::runtime_error("No default printer");
  return std::make_unique<QtPrintJob>(printer, editor().encoding());
}

std::string QtHost::ShortDate() {
  const std::time_t now = std::time(nullptr);
  std::tm day{};
#ifdef _WIN32
  localtime_s(&day, &now);
#else
  localtime_r(&now, &day);
#endif
  const std::string date = ShortDateText(day);
  // In the locale's character set; the text gets it in its own.
  const QString shown = QString::fromLocal8Bit(date.data(), static_cast<qsizetype>(date.size()));
  std::string bytes;
  if (!EncodeText(shown, editor().encoding(), &bytes)) SetStatus(messages::kLatin1Refusal);
  return bytes;
}

void QtHost::EndProgram() { window_.End(); }

QSize QtHost::ScreenSize() const {
  QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(1024, 768);
}

QWidget* QtHost::dialogParent() const { return &window_; }

}  // namespace nudax
