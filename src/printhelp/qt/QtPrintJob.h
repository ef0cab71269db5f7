// A print job on a real printer through Qt, in the printer's own font, margins and paper.
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "base/Encoding.h"
#include "printhelp/PrintJob.h"

namespace nudax {

class QtPrintJob : public PrintJob {
 public:
  // Starts the job; throws std::runtime_error when the printer will not take it.
  QtPrintJob(const QPrinterInfo& printer, Encoding encoding);
  // A job that was not ended is aborted, so a failed print sends nothing.
  ~QtPrintJob() override;

  double TextWidth(std::string_view text) override;
  double ScaleWidth() override;
  void PrintLine(std::string_view text) override;
  void EndDoc() override;

  int pages() const { return pages_; }

 private:
  QString Decode(std::string_view bytes) const;

  QPrinter printer_;
  QPainter painter_;
  std::optional<QFontMetricsF> metrics_;
  Encoding encoding_;
  double y_ = 0;
  int pages_ = 1;
  bool ended_ = false;
};

}  // namespace nudax
