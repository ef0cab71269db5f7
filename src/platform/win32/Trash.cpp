// The Recycle Bin, through the shell: the file can be brought back from there as from any delete
// in the Explorer.
#include <windows.h>
// The shell's header needs the types of windows.h before it.
#include <shellapi.h>

#include "platform/FileSystem.h"
#include "platform/win32/Wide.h"

namespace nudax {

bool MoveToTrash(const std::string& given) {
  if (given.empty()) return false;
  const std::wstring system = win32::SystemPath(given);
  const DWORD attributes = ::GetFileAttributesW(system.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  // The shell takes no "\\?\" paths: the full path as the user writes it, ending in two NULs.
  std::wstring from;
  if (system.starts_with(L"\\\\?\\UNC\\"))
    from = L"\\\\" + system.substr(8);
  else
    from = system.substr(4);
  from.push_back(L'\0');
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  // Into the bin, without questions or progress; a file the bin cannot take is left where it was
  // rather than deleted for good (FOF_WANTNUKEWARNING asks instead, and the silent answer is no).
  op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT | FOF_WANTNUKEWARNING;
  if (::SHFileOperationW(&op) != 0 || op.fAnyOperationsAborted) return false;
  return ::GetFileAttributesW(system.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace nudax
