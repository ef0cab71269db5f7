// Names cross into Windows as UTF-16 and come back as UTF-8, the only form inside the program.
#pragma once

#include <windows.h>
// The file system's own DeleteFile, not the macro that stands for DeleteFileW.
#undef DeleteFile

#include <string>
#include <string_view>

namespace nudax::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The path for a wide file function: made absolute (Windows then drops trailing dots and spaces
// and takes '/' for '\'), and given the "\\?\" prefix that lifts the 260-character limit.
std::wstring SystemPath(std::string_view utf8);

// A handle closed on every way out.
class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~Handle() { Reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  // Gives the handle up without closing it.
  HANDLE Release() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return h;
  }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  void Reset(HANDLE h = INVALID_HANDLE_VALUE) {
    if (valid()) ::CloseHandle(h_);
    h_ = h;
  }
  // Closes now: false, with the system's error, when the close fails.
  bool Close() {
    const bool ok = !valid() || ::CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

}  // namespace nudax::win32
