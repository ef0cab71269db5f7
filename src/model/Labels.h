// The window's labels as the commands see them: the status line, the title, the level and
// drop-mode labels, and the check marks of the menu.
#pragma once

#include <string_view>

namespace nudax {

class Labels {
 public:
  virtual ~Labels() = default;
  virtual void SetStatus(std::string_view text) = 0;
  virtual void SetTitle(std::string_view text) = 0;
  virtual void SetLevelLabel(std::string_view text) = 0;
  virtual void SetDndLabel(std::string_view text) = 0;
  virtual void SetMenuChecked(std::string_view menuName, bool checked) = 0;
};

}  // namespace nudax
