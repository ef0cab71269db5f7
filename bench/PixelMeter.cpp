#include "PixelMeter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cmath>
#include <cstring>
#include <thread>

namespace bench {

namespace {

// An X error (the window gone, a read past its edge) is recorded, not fatal as Xlib's default is.
int g_errors = 0;
int OnError(Display*, XErrorEvent*) {
  ++g_errors;
  return 0;
}

}  // namespace

struct PixelMeter::X {
  Display* dpy = nullptr;
  Window window = 0;
  int width = 0, height = 0;
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
  bool attached = false;
  std::vector<char> previous;  // the frame the next one is compared with

  size_t Bytes() const { return image ? static_cast<size_t>(image->bytes_per_line) * image->height : 0; }

  void Release() {
    if (attached) {
      XShmDetach(dpy, &shm);
      XSync(dpy, False);
      attached = false;
    }
    if (image) {
      image->data = nullptr;  // the shared segment, not Xlib's to free
      XDestroyImage(image);
      image = nullptr;
    }
    if (shm.shmaddr && shm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm.shmaddr);
    shm = {};
  }

  // One frame of the window into the shared segment: a round trip to the server.
  bool Grab() {
    const int before = g_errors;
    const bool ok = XShmGetImage(dpy, window, image, 0, 0, AllPlanes);
    return ok && g_errors == before;
  }

  // The frame just read differs from the one before; it becomes the one to compare with.
  bool Changed() {
    if (std::memcmp(image->data, previous.data(), previous.size()) == 0) return false;
    std::memcpy(previous.data(), image->data, previous.size());
    return true;
  }
};

PixelMeter::PixelMeter(const std::string& display) : x_(std::make_unique<X>()) {
  XSetErrorHandler(OnError);
  x_->dpy = XOpenDisplay(display.c_str());
  if (!x_->dpy) {
    problem = "cannot connect to " + display;
    return;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XShmQueryExtension(x_->dpy))
    problem = "the X server has no MIT-SHM";
  else if (!XTestQueryExtension(x_->dpy, &event, &error, &major, &minor))
    problem = "the X server has no XTEST";
  if (!problem.empty()) {
    XCloseDisplay(x_->dpy);
    x_->dpy = nullptr;
    return;
  }
  // The pointer out of the way in the screen's far corner, where no window of ours reaches: keys go
  // to the focused window, and nothing shows a hover.
  const int screen = DefaultScreen(x_->dpy);
  XTestFakeMotionEvent(x_->dpy, screen, DisplayWidth(x_->dpy, screen) - 1, DisplayHeight(x_->dpy, screen) - 1,
                       CurrentTime);
  XSync(x_->dpy, False);
}

PixelMeter::~PixelMeter() {
  if (!x_->dpy) return;
  x_->Release();
  XCloseDisplay(x_->dpy);
}

bool PixelMeter::ok() const { return x_->dpy != nullptr; }

bool PixelMeter::Watch(unsigned long window) {
  if (!ok()) return false;
  X& x = *x_;
  x.Release();
  x.window = window;
  XWindowAttributes a{};
  const int before = g_errors;
  if (!XGetWindowAttributes(x.dpy, window, &a) || g_errors != before) {
    problem = "the window " + std::to_string(window) + " is not there";
    return false;
  }
  x.width = a.width;
  x.height = a.height;
  x.image = XShmCreateImage(x.dpy, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &x.shm,
                            static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
  if (!x.image) {
    problem = "no shared image";
    return false;
  }
  x.shm.shmid = shmget(IPC_PRIVATE, x.Bytes(), IPC_CREAT | 0600);
  if (x.shm.shmid < 0) {
    problem = "no shared memory segment";
    x.Release();
    return false;
  }
  x.shm.shmaddr = x.image->data = static_cast<char*>(shmat(x.shm.shmid, nullptr, 0));
  // Marked for removal at once: the segment goes when both sides have let it go, even if we crash.
  shmctl(x.shm.shmid, IPC_RMID, nullptr);
  x.shm.readOnly = False;
  if (x.shm.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(x.dpy, &x.shm)) {
    problem = "the X server cannot attach the shared segment";
    x.Release();
    return false;
  }
  x.attached = true;
  XSync(x.dpy, False);
  // No window manager gives the focus: the keys go where a user's would once it has it.
  XSetInputFocus(x.dpy, window, RevertToParent, CurrentTime);
  XSync(x.dpy, False);
  x.previous.assign(x.Bytes(), 0);
  if (!x.Grab()) {
    problem = "the window cannot be read";
    x.Release();
    return false;
  }
  x.Changed();
  return true;
}

std::string PixelMeter::WindowSize() const {
  return std::to_string(x_->width) + "×" + std::to_string(x_->height) + " pixels";
}

bool PixelMeter::WaitStill(double quiet, double timeout) {
  X& x = *x_;
  if (!x.image) return false;
  const auto start = Clock::now();
  auto lastChange = start;
  while (true) {
    if (!x.Grab()) return false;
    const auto now = Clock::now();
    if (x.Changed()) lastChange = now;
    if (std::chrono::duration<double>(now - lastChange).count() >= quiet) return true;
    if (std::chrono::duration<double>(now - start).count() > timeout) return false;
    Sleep(0.002);
  }
}

PixelMeter::Answer PixelMeter::Press(const std::vector<std::string>& chord, double quiet, double timeout) {
  X& x = *x_;
  Answer a;
  if (!x.image || !x.Grab()) {
    problem = "the window cannot be read";
    return a;
  }
  x.Changed();
  std::vector<KeyCode> codes;
  for (const std::string& name : chord) {
    const KeySym sym = XStringToKeysym(name.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(x.dpy, sym);
    if (code == 0) {
      problem = "no key for " + name;
      return a;
    }
    codes.push_back(code);
  }
  const auto start = Clock::now();
  for (const KeyCode c : codes) XTestFakeKeyEvent(x.dpy, c, True, CurrentTime);
  for (auto c = codes.rbegin(); c != codes.rend(); ++c) XTestFakeKeyEvent(x.dpy, *c, False, CurrentTime);
  XFlush(x.dpy);
  auto lastChange = start;
  // Read as fast as the server answers: each read is one request after the keys on the same
  // connection, so the first read already sees what the keys did by the time the server got to it.
  while (true) {
    if (!x.Grab()) {
      problem = "the window cannot be read";
      return a;
    }
    ++a.frames;
    const auto now = Clock::now();
    const double t = std::chrono::duration<double>(now - start).count();
    a.watched = t;
    if (x.Changed()) {
      if (std::isnan(a.first)) a.first = t;
      a.last = t;
      lastChange = now;
    }
    if (!std::isnan(a.first) && std::chrono::duration<double>(now - lastChange).count() >= quiet) return a;
    if (t > timeout) {
      a.timedOut = true;
      return a;
    }
  }
}

}  // namespace bench
