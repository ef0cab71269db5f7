// A print job that measures one unit per character and records what is printed.
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "printhelp/PrintJob.h"

namespace nudax::test_support {

struct PrintRecord {
  std::vector<std::string> calls;  // every PrintLine, as passed
  bool ended = false;
  long long measured = 0;  // characters passed to TextWidth, over the whole job
  int failAtCall = -1;     // PrintLine throws at this call (0-based); -1 never
};

class MeasuringJob : public PrintJob {
 public:
  MeasuringJob(PrintRecord& record, double scaleWidth) : record_(record), scaleWidth_(scaleWidth) {}

  // The widest line: a CR LF, a lone CR or a lone LF ends a line; any other byte is one unit.
  double TextWidth(std::string_view text) override {
    record_.measured += static_cast<long long>(text.size());
    size_t widest = 0, line = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        widest = std::max(widest, line);
        line = 0;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        ++line;
      }
    }
    return static_cast<double>(std::max(widest, line));
  }
  double ScaleWidth() override { return scaleWidth_; }
  void PrintLine(std::string_view text) override {
    if (static_cast<int>(record_.calls.size()) == record_.failAtCall) throw std::runtime_error("Paper jam");
    record_.calls.emplace_back(text);
  }
  void EndDoc() override { record_.ended = true; }

 private:
  PrintRecord& record_;
  double scaleWidth_;
};

}  // namespace nudax::test_support
