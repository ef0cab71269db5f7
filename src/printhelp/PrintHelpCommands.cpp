#include "printhelp/PrintHelpCommands.h"

#include "model/Messages.h"
#include "model/Report.h"
#include "printhelp/HelpText.h"
#include "printhelp/HelpWindow.h"
#include "printhelp/PrintWrap.h"
#include "printhelp/Printer.h"

namespace nudax {

void PrintText(Context& c) {
  Guarded(c, kSitePrintText, [&] {
    // Nothing below lets events run, so the view stays valid for the whole job.
    const std::string_view text = c.editor().Text();
    if (text.empty()) {
      ShowMessage(c, messages::kNothingToPrint);
      return;
    }
    const std::unique_ptr<PrintJob> job = c.service<Printer>().OpenPrintJob();
    PrintWrapped(text, *job, c.editor().encoding());
    job->EndDoc();
  });
}

void ShowContents(Context& c) {
  Guarded(c, kSiteContents, [&] { c.service<HelpWindow>().ShowHelp(HelpText()); });
}

void ShowAbout(Context& c) {
  // The notice is a courtesy; failing to show it is not worth a report.
  Quietly(c, [&] { c.host.MessageBox(AboutText(), Buttons::OkOnly, messages::kAboutTitle); });
}

}  // namespace nudax
