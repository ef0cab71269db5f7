// What every command needs of the window system, with no toolkit in it: the editor, the labels,
// the message box, the busy pointer and the pending events. What only one feature needs (its
// dialogs, the file chooser, the clipboard, the clock, the printer) is an interface of that
// feature's own folder, which the same host implements and a command asks for by its type
// (model/Services.h).
#pragma once

#include "model/Labels.h"
#include "model/MessageBoxes.h"
#include "model/Messages.h"
#include "text/view/Editor.h"

namespace nudax {

class Host : public Labels, public MessageBoxes {
 public:
  virtual Editor& editor() = 0;
  // Repaints the main window at once (which runs the layout).
  virtual void Repaint() = 0;
  // Handles every pending event and returns; never waits.
  virtual void ProcessEvents() = 0;
  virtual void SetBusy(bool busy) = 0;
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
