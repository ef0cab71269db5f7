// What the commands need of the window system, behind one interface with no toolkit in it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/Editor.h"
#include "model/PrintJob.h"

namespace nudax {

// YesNoWarning: a question whose Yes would destroy something, so No is the default.
enum class Buttons { OkOnly, YesNoCancelQuestion, YesNoExclamation, YesNoWarning };
enum class Answer { Ok, Yes, No, Cancel };

// What the file chooser hands back: the folder and the chosen names as they are.
struct FileChoice {
  bool chosen = false;        // false: cancelled (or the dialog failed, already reported)
  std::string folder;         // the folder of the chosen files, no trailing '/' unless it is '/'
  std::vector<std::string> names;  // names within folder, in the order chosen
  std::string error;          // a failure of the dialog itself, if any
};

// The file chooser's settings, as bits: several names may be chosen, and each must name a file that exists.
inline constexpr std::uint32_t kChooseSeveral = 0x200, kMustExist = 0x1000;
enum class FileDialogFlags : std::uint32_t { OneName = 0, ExistingFiles = kChooseSeveral | kMustExist };

struct FileDialogRequest {
  std::string initialName;  // a path, "" or "*.*"
  std::string title;
  std::string filter;       // "Any|*.*|Html|*.htm;*.html|Txt|*.txt"
  FileDialogFlags flags = FileDialogFlags::ExistingFiles;
};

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

// Every service of the window system that a command uses.
class Host {
 public:
  virtual ~Host() = default;

  virtual Editor& editor() = 0;

  virtual void SetStatus(std::string_view text) = 0;
  virtual void SetTitle(std::string_view text) = 0;
  virtual void SetLevelLabel(std::string_view text) = 0;
  virtual void SetDndLabel(std::string_view text) = 0;
  virtual void SetMenuChecked(std::string_view menuName, bool checked) = 0;
  // Repaints the main window at once (which runs the layout).
  virtual void Repaint() = 0;
  // Handles every pending event and returns; never waits.
  virtual void ProcessEvents() = 0;

  // A modal box; an empty title shows "NUDAX".
  virtual Answer MessageBox(std::string_view prompt, Buttons buttons, std::string_view title = {}) = 0;

  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(std::string_view text) = 0;

  virtual void SetBusy(bool busy) = 0;

  virtual FileChoice ShowFileDialog(const FileDialogRequest& request) = 0;

  virtual FindDialogResult ShowFindDialog(const std::string& findText) = 0;
  // The Find dialog's "Match case"; false when it has never been opened or was discarded.
  virtual bool FindDialogMatchCase() = 0;
  virtual ReplaceDialogResult ShowReplaceDialog(const std::string& findText) = 0;
  virtual void ShowHelp(const std::string& text) = 0;
  // The Go to Line box: a line number from 1 to `lines`, offered as `current`; 0 when cancelled.
  virtual Pos AskLineNumber(Pos current, Pos lines) {
    (void)current;
    (void)lines;
    return 0;
  }
  // The font dialog of fixed-pitch fonts; the chosen font is shown and remembered.
  virtual void ChooseTextFont() {}

  // Opens a job on the default printer; throws std::runtime_error with a description when there is none.
  virtual std::unique_ptr<PrintJob> OpenPrintJob() = 0;

  // Today's date in the system's short date format.
  virtual std::string ShortDate() = 0;

  // Ends the program at once.
  virtual void EndProgram() = 0;
};

// Shows the busy pointer for as long as it lives, so every way out resets it.
class BusyPointer {
 public:
  explicit BusyPointer(Host& host) : host_(host) { host_.SetBusy(true); }
  ~BusyPointer() { host_.SetBusy(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  Host& host_;
};

}  // namespace nudax
