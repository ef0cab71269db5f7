// The dialogs of the edit commands: Find, Replace, Go to Line and the font.
#pragma once

#include <string>

#include "base/Pos.h"

namespace nudax {

// The search texts are characters (UTF-8); the replacement is bytes of the shown text's encoding.
struct FindDialogResult {
  enum class Button { Ok, Cancel, Closed } button = Button::Closed;
  std::string findText;
  bool matchCase = false;
};

struct ReplaceDialogResult {
  enum class Button { Verify, ReplaceAll, Cancel, Closed } button = Button::Closed;
  std::string findText;
  std::string replaceText;
  bool matchCase = false;
};

class EditDialogs {
 public:
  virtual ~EditDialogs() = default;
  virtual FindDialogResult ShowFindDialog(const std::string& findText) = 0;
  // The Find dialog's "Match case"; false when it has never been opened or was discarded.
  virtual bool FindDialogMatchCase() = 0;
  virtual ReplaceDialogResult ShowReplaceDialog(const std::string& findText) = 0;
  // The Go to Line box: a line number from 1 to `lines`, offered as `current`; 0 when cancelled.
  virtual Pos AskLineNumber(Pos current, Pos lines) {
    (void)current;
    (void)lines;
    return 0;
  }
  // The font dialog of fixed-pitch fonts; the chosen font is shown and remembered.
  virtual void ChooseTextFont() {}
};

}  // namespace nudax
