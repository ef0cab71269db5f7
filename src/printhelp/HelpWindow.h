// The help window as the commands see it.
#pragma once

#include <string>

namespace nudax {

class HelpWindow {
 public:
  virtual ~HelpWindow() = default;
  virtual void ShowHelp(const std::string& text) = 0;
};

}  // namespace nudax
