// What the printing command needs of a printer.
#pragma once

#include <string_view>

namespace nudax {

// A print job on the default printer, in the printer's own units.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  virtual double TextWidth(std::string_view text) = 0;
  virtual double ScaleWidth() = 0;
  // Prints a line (which may hold line breaks of its own) and a line end, starting new pages as needed.
  virtual void PrintLine(std::string_view text) = 0;
  virtual void EndDoc() = 0;
};

}  // namespace nudax
