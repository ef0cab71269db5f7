// The help window and the default printer as host services.
#include <stdexcept>

#include "app/qt/QtHost.h"

namespace nudax {

void QtHost::ShowHelp(const std::string&) {}
std::unique_ptr<PrintJob> QtHost::OpenPrintJob() { throw std::runtime_error("No default printer"); }

}  // namespace nudax
