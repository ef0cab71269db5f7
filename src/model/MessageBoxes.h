// The modal message box every command may ask a question with.
#pragma once

#include <string_view>

namespace nudax {

// YesNoWarning: a question whose Yes would destroy something, so No is the default.
enum class Buttons { OkOnly, YesNoCancelQuestion, YesNoExclamation, YesNoWarning };
enum class Answer { Ok, Yes, No, Cancel };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A modal box; an empty title shows "NUDAX".
  virtual Answer MessageBox(std::string_view prompt, Buttons buttons, std::string_view title = {}) = 0;
};

}  // namespace nudax
