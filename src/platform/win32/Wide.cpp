/*
 * Converts text between UTF-8 and UTF-16 by asking Windows for the length, then filling a string
 * of that size; SystemPath builds on Wide to form absolute, prefixed paths.
 */
#include "platform/win32/Wide.h"

namespace nudax::win32 {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  // The explicit length keeps a closing NUL out of n; with flags 0, malformed bytes become U+FFFD
  // rather than failing the call.
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring SystemPath(std::string_view utf8) {
  const std::wstring given = Wide(utf8);
  if (given.starts_with(L"\\\\?\\")) return given;
  const DWORD need = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (need == 0) return given;
  std::wstring full(need, L'\0');
  const DWORD got = ::GetFullPathNameW(given.c_str(), need, full.data(), nullptr);
  // Here need counts the NUL and a successful got does not; got >= need means the path outgrew the
  // buffer between the calls.
  if (got == 0 || got >= need) return given;
  full.resize(got);
  if (full.starts_with(L"\\\\.\\")) return full;  // a device keeps its own form
  // \\server\share becomes \\?\UNC\server\share, its own two backslashes dropped.
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace nudax::win32
