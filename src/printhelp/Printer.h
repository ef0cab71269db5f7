// The printer and the help window as the commands see them.
#pragma once

#include <memory>
#include <string>

#include "printhelp/PrintJob.h"

namespace nudax {

class Printer {
 public:
  virtual ~Printer() = default;
  // Opens a job on the default printer; throws std::runtime_error with a description when there is none.
  virtual std::unique_ptr<PrintJob> OpenPrintJob() = 0;
};

class HelpWindow {
 public:
  virtual ~HelpWindow() = default;
  virtual void ShowHelp(const std::string& text) = 0;
};

}  // namespace nudax
