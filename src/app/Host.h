// What the commands need of the window system, behind one interface with no toolkit in it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nudax {

// Byte offsets and lengths in the editor text; a CR LF counts as two.
using Pos = std::int64_t;

// The editor control Text1. Every position is a byte offset.
// A text being loaded piece by piece into a new document; the editor shows it only once it is
// committed, so a load that fails half-way leaves the shown text as it was.
class TextLoad {
 public:
  virtual ~TextLoad() = default;
  virtual void Append(std::string_view piece) = 0;
  // Makes the loaded text the editor's text, as LoadText does.
  virtual void Commit() = 0;
};

class Editor {
 public:
  virtual ~Editor() = default;

  // The whole text without a copy; valid until the next change of the text.
  virtual std::string_view Text() const = 0;
  // Replaces the whole text; the caret goes to 0 with nothing selected.
  virtual void SetText(std::string_view text) = 0;
  // Starts loading a text of about `size` bytes as a new document, without a copy of it in
  // between: no undo history is recorded for it, and the history starts empty.
  virtual std::unique_ptr<TextLoad> NewLoad(Pos size) = 0;
  // Loads a whole text as a new document.
  void LoadText(std::string_view text) {
    auto load = NewLoad(static_cast<Pos>(text.size()));
    load->Append(text);
    load->Commit();
  }
  virtual Pos Length() const = 0;

  virtual Pos SelStart() const = 0;
  // Moves the caret there; the selection becomes empty.
  virtual void SetSelStart(Pos pos) = 0;
  virtual Pos SelLength() const = 0;
  // Selects that many bytes from SelStart.
  virtual void SetSelLength(Pos length) = 0;
  virtual std::string SelText() const = 0;
  // Replaces the selection; the caret ends after the inserted text.
  virtual void SetSelText(std::string_view text) = 0;
  // Inserts at pos without touching the rest of the text; caret and selection as the control moves them.
  virtual void Insert(Pos pos, std::string_view text) = 0;

  virtual void SetFocus() = 0;
  // The control's own select-all key (Ctrl+A).
  virtual void SendSelectAllKey() = 0;
  virtual void Refresh() = 0;
  virtual void SetUnderline(bool on) = 0;
  // True when the shown text is decoded as UTF-8, false when it is shown as Latin-1.
  virtual bool IsUtf8() const = 0;

  // Called after every change of the text, by the user or by a command.
  std::function<void()> onChanged;
};

enum class Buttons { OkOnly, YesNoCancelQuestion, YesNoExclamation };
enum class Answer { Ok, Yes, No, Cancel };

// What the file chooser hands back: the folder and the chosen names as they are.
struct FileChoice {
  bool chosen = false;        // false: cancelled (or the dialog failed, already reported)
  std::string folder;         // the folder of the chosen files, no trailing '/' unless it is '/'
  std::vector<std::string> names;  // names within folder, in the order chosen
  std::string error;          // a failure of the dialog itself, if any
};

enum class FileDialogFlags : std::uint32_t { OneName = 0, ExistingFiles = 4608 };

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
