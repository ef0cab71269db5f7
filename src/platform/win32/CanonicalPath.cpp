// The one name of a file on Windows: the name the system gives the opened file, so links are
// followed and a name in another case or with a trailing dot comes back as the file's own.
#include "platform/CanonicalPath.h"

#include <algorithm>

#include "platform/win32/Wide.h"

namespace nudax {

std::string CanonicalPath(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return {};
  // Opened for no access at all: enough to ask for its name, and no one holding it is disturbed.
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too.
  win32::Handle h(::CreateFileW(win32::SystemPath(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h.valid()) return {};
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = ::GetFinalPathNameByHandleW(h.get(), name.data(), static_cast<DWORD>(name.size()),
                                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (got == 0) return {};
    if (got < name.size()) {
      name.resize(got);
      break;
    }
    name.resize(got);  // too small: got is the room needed, its NUL included
  }
  // Without the "\\?\" prefix, in the form the program uses inside: names joined by '/'.
  if (name.starts_with(L"\\\\?\\UNC\\"))
    name = L"\\\\" + name.substr(8);
  else if (name.starts_with(L"\\\\?\\"))
    name = name.substr(4);
  std::string out = win32::Utf8(name);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

}  // namespace nudax
