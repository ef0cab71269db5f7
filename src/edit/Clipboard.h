// The system's clipboard as the commands see it.
#pragma once

#include <string>
#include <string_view>

namespace nudax {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(std::string_view text) = 0;
};

}  // namespace nudax
