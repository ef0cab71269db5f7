// The help window and the default printer as host services.
#include <QPrinterInfo>
#include <stdexcept>

#include "app/qt/MainWindow.h"
#include "app/qt/QtHost.h"
#include "app/qt/TextCodec.h"
#include "printhelp/qt/HelpForm.h"
#include "printhelp/qt/PrinterJob.h"

namespace nudax {

void QtHost::ShowHelp(const std::string& text) {
  auto* form = qobject_cast<HelpForm*>(helpForm_.data());
  if (!form) {
    form = new HelpForm(dialogParent());
    helpForm_ = form;
  }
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

}  // namespace nudax
