// The printer as the commands see it.
#pragma once

#include <memory>

#include "printhelp/PrintJob.h"

namespace nudax {

class Printer {
 public:
  virtual ~Printer() = default;
  // Opens a job on the default printer; throws std::runtime_error with a description when there is none.
  virtual std::unique_ptr<PrintJob> OpenPrintJob() = 0;
};

}  // namespace nudax
