#include "printhelp/qt/QtPrintJob.h"

#include <algorithm>
#include <stdexcept>

#include "base/qt/TextCodec.h"
#include "model/Messages.h"

namespace nudax {

namespace {

// The printed lines of a string: a CR LF, a lone CR or a lone LF ends one, as in the word wrap.
template <typename Each>
void ForEachLine(std::string_view text, Each&& each) {
  size_t start = 0;
  for (;;) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      each(text.substr(start));
      return;
    }
    each(text.substr(start, end - start));
    start = end + 1 + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 1 : 0);
  }
}

}  // namespace

QtPrintJob::QtPrintJob(const QPrinterInfo& printer, Encoding encoding)
    : printer_(printer, QPrinter::HighResolution), encoding_(encoding) {
  printer_.setDocName(ToDisplay(messages::kProgramTitle));
  if (!painter_.begin(&printer_)) throw std::runtime_error("The printer did not accept the print job");
  metrics_.emplace(painter_.font(), &printer_);
}

QtPrintJob::~QtPrintJob() {
  if (ended_ || !painter_.isActive()) return;
  printer_.abort();
  painter_.end();
}

// The text was chosen as UTF-8 or Latin-1 as a whole; a piece of it is decoded the same way.
QString QtPrintJob::Decode(std::string_view bytes) const { return DecodeText(bytes, encoding_); }

double QtPrintJob::TextWidth(std::string_view text) {
  double widest = 0;
  ForEachLine(text,
              [&](std::string_view line) { widest = std::max(widest, metrics_->horizontalAdvance(Decode(line))); });
  return widest;
}

double QtPrintJob::ScaleWidth() { return printer_.width(); }

void QtPrintJob::PrintLine(std::string_view text) {
  ForEachLine(text, [&](std::string_view line) {
    // A page holds at least one line, however tall the font.
    if (y_ > 0 && y_ + metrics_->height() > printer_.height()) {
      if (!printer_.newPage()) throw std::runtime_error("The printer could not start a new page");
      ++pages_;
      y_ = 0;
    }
    painter_.drawText(QPointF(0, y_ + metrics_->ascent()), Decode(line));
    y_ += metrics_->lineSpacing();
  });
}

void QtPrintJob::EndDoc() {
  ended_ = true;
  if (!painter_.end()) throw std::runtime_error("The print job could not be sent to the printer");
}

}  // namespace nudax
