// The system's own text for a Windows error code.
#include "platform/ErrorText.h"

#include <windows.h>

#include "platform/win32/Wide.h"

namespace nudax {

std::string SystemErrorText(int error) {
  wchar_t* text = nullptr;
  const DWORD n =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out = n > 0 ? win32::Utf8(std::wstring_view(text, n)) : std::string();
  if (text) ::LocalFree(text);
  // Said inside a sentence of ours ("Cannot save x: ..."): without its line end and full stop.
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.'))
    out.pop_back();
  if (out.empty()) out = "Error " + std::to_string(error);
  return out;
}

}  // namespace nudax
