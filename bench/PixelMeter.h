// The pixel meter: a key sent through XTEST and the window's pixels read back through shared memory
// (MIT-SHM) as fast as the X server hands them out, on one connection, so each key's answer is timed
// from the moment the key went to the server to the first frame that differs from the one before.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"

namespace bench {

class PixelMeter {
 public:
  explicit PixelMeter(const std::string& display);
  ~PixelMeter();
  PixelMeter(const PixelMeter&) = delete;
  PixelMeter& operator=(const PixelMeter&) = delete;

  bool ok() const;
  std::string problem;

  // Watches this window (an X window id) from now on, at its size now, and gives it the keyboard
  // focus (no window manager does); false when it is not there or cannot be read.
  bool Watch(unsigned long window);
  std::string WindowSize() const;  // "800×600 pixels"

  // Waits until no pixel of the window has changed for `quiet` seconds; false after `timeout`.
  bool WaitStill(double quiet, double timeout);

  struct Answer {
    double first = kNone;  // seconds from the key to the first changed frame
    double last = kNone;   // to the last change, with none for `quiet` seconds after it
    bool timedOut = false;
    int frames = 0;      // frames read while watching
    double watched = 0;  // seconds watched
  };
  // Presses the keys of `chord` (keysym names: "Control_L", "End", "a") in order, releases them in
  // the opposite order, and watches until the window has been still for `quiet` seconds after its
  // first change, or until `timeout`.
  Answer Press(const std::vector<std::string>& chord, double quiet, double timeout);

 private:
  struct X;
  std::unique_ptr<X> x_;
};

}  // namespace bench
