#include "app/qt/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <stdexcept>

#include "app/qt/MainWindow.h"
#include "core/Texts.h"
#include "text/qt/TextEditor.h"
#include "app/qt/TextCodec.h"
#include "edit/qt/FindForm.h"
#include "edit/qt/ReplaceForm.h"
#include "printhelp/qt/HelpForm.h"
#include "printhelp/qt/PrinterJob.h"

namespace nudax {

namespace {

QString Q(std::string_view s) { return ToDisplay(s); }

std::string PathBytes(const QString& path) {
  const QByteArray b = QFile::encodeName(path);
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// A search text as the user sees it in the editor's current encoding; bytes that are not valid
// UTF-8 are shown as Latin-1, as the editor would show them.
QString Shown(std::string_view bytes, bool utf8) {
  return utf8 ? ToDisplay(bytes) : QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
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

}  // namespace

QtHost::QtHost(MainWindow& window) : window_(window) {}
QtHost::~QtHost() = default;

Editor& QtHost::editor() { return *window_.text1(); }

void QtHost::SetStatus(std::string_view text) { window_.messageLabel()->setText(Q(text)); }
void QtHost::SetTitle(std::string_view text) { window_.setWindowTitle(Q(text)); }
void QtHost::SetLevelLabel(std::string_view text) { window_.levelLabel()->setText(Q(text)); }
void QtHost::SetDndLabel(std::string_view text) { window_.dndLabel()->setText(Q(text)); }

void QtHost::SetMenuChecked(std::string_view menuName, bool checked) {
  if (QAction* a = window_.menuAction(menuName)) a->setChecked(checked);
}

void QtHost::Repaint() { window_.repaint(); }

void QtHost::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

Answer QtHost::MessageBox(std::string_view prompt, Buttons buttons, std::string_view title) {
  QMessageBox box(dialogParent());
  box.setWindowTitle(title.empty() ? QString("NUDAX") : Q(title));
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
  box.exec();
  auto* clicked = box.clickedButton();
  switch (box.standardButton(clicked)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default:
      // Closed without a button: the safe answer, which discards nothing.
      return buttons == Buttons::YesNoExclamation || buttons == Buttons::YesNoWarning ? Answer::No
             : buttons == Buttons::OkOnly         ? Answer::Ok
                                                  : Answer::Cancel;
  }
}

std::string QtHost::ClipboardText() {
  // In the editor text's encoding; a character that a Latin-1 text cannot hold refuses the whole
  // paste, so that nothing is ever stored as "?".
  std::string bytes;
  if (!text::EncodeText(QGuiApplication::clipboard()->text(), window_.text1()->document().encoding(), &bytes)) {
    SetStatus(texts::kLatin1Refusal);
    return {};
  }
  return bytes;
}

void QtHost::SetClipboardText(std::string_view text) {
  // The characters as the editor shows them, decided by the text's encoding and not by whether
  // these bytes alone would form UTF-8.
  QGuiApplication::clipboard()->setText(text::DecodeBytes(text, window_.text1()->document().encoding()));
}

void QtHost::SetBusy(bool busy) {
  if (busy) {
    if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
    QApplication::restoreOverrideCursor();
  }
}

FileChoice QtHost::ShowFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(dialogParent(), Q(request.title));
  dialog.setObjectName("FileDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // "Any" lists every file; "*.*" would list only names with a dot here.
  dialog.setNameFilters({"Any (*)", "Html (*.htm *.html)", "Txt (*.txt)"});
  if (request.flags == FileDialogFlags::ExistingFiles) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
  } else {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  }
  const QString initial = QFile::decodeName(QByteArray::fromStdString(request.initialName));
  if (!request.initialName.empty() && request.initialName != "*.*") {
    const QFileInfo info(initial);
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  } else if (!lastFolder_.isEmpty()) {
    dialog.setDirectory(lastFolder_);
  }
  FileChoice choice;
  if (dialog.exec() != QDialog::Accepted) return choice;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return choice;
  const QString folder = QFileInfo(files.front()).absolutePath();
  lastFolder_ = folder;
  choice.folder = PathBytes(folder);
  for (const QString& file : files) {
    const QFileInfo info(file);
    // All chosen files share one folder; a name typed with a folder of its own keeps it whole.
    choice.names.push_back(info.absolutePath() == folder ? PathBytes(info.fileName())
                                                         : PathBytes(QDir(folder).relativeFilePath(file)));
  }
  choice.chosen = true;
  return choice;
}

FindDialogResult QtHost::ShowFindDialog(const std::string& findText) {
  const bool utf8 = editor().IsUtf8();
  auto* form = MadeOnFirstUse<FindForm>(findForm_, dialogParent());
  FindDialogResult r;
  r.button = form->Run(Shown(findText, utf8), ScreenSize());
  r.findText = FromDisplay(form->FindText(), utf8);
  r.matchCase = form->MatchCase();
  // Closed by its close box: discarded, so the next use starts afresh.
  if (r.button == FindDialogResult::Button::Closed) delete form;
  return r;
}

bool QtHost::FindDialogMatchCase() {
  auto* form = qobject_cast<FindForm*>(findForm_.data());
  return form && form->MatchCase();
}

ReplaceDialogResult QtHost::ShowReplaceDialog(const std::string& findText) {
  const bool utf8 = editor().IsUtf8();
  auto* form = MadeOnFirstUse<ReplaceForm>(replaceForm_, dialogParent());
  ReplaceDialogResult r;
  r.button = form->Run(Shown(findText, utf8), ScreenSize());
  r.findText = FromDisplay(form->FindText(), utf8);
  r.replaceText = FromDisplay(form->ReplaceText(), utf8);
  r.matchCase = form->MatchCase();
  if (r.button == ReplaceDialogResult::Button::Closed) delete form;
  return r;
}

void QtHost::ShowHelp(const std::string& text) {
  auto* form = MadeOnFirstUse<HelpForm>(helpForm_, dialogParent());
  form->SetText(ToDisplay(text));
  form->exec();
  // Not every window system hands activation back to the main window when a dialog hides.
  window_.activateWindow();
  window_.text1()->SetFocus();
}

std::unique_ptr<PrintJob> QtHost::OpenPrintJob() {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (printer.isNull()) throw std::runtime_error("No default printer");
  return std::make_unique<PrinterJob>(printer, window_.text1()->IsUtf8());
}

std::string QtHost::ShortDate() {
  const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  return FromDisplay(date, window_.text1()->IsUtf8());
}

void QtHost::EndProgram() { window_.End(); }

QSize QtHost::ScreenSize() const {
  QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(1024, 768);
}

QWidget* QtHost::dialogParent() const { return &window_; }

}  // namespace nudax
