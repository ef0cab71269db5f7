/*
 * Answers, with constants and Win32 error codes, what the tests ask about Windows: how it treats
 * file names and open files, which codes its failures carry, which font and variable to expect.
 */
#include "support/PlatformNames.h"

#include <windows.h>

namespace nudax::test_support {

bool NamesIgnoreCaseAndTrailingDots() { return true; }
bool NamesMayBeAnyBytes() { return false; }
bool NamesMayHoldQuotes() { return false; }
std::filesystem::path StreamPath(const std::string& utf8) {
  return std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size());
}
int DiskFullError() { return ERROR_DISK_FULL; }
int NotFoundError() { return ERROR_FILE_NOT_FOUND; }
int IoError() { return ERROR_IO_DEVICE; }
int CrossDeviceError() { return ERROR_NOT_SAME_DEVICE; }
bool RenamesOpenFilesByHandle() { return true; }
bool ModesKeepWritersOut() { return false; }
// Z:\proc\self can be found where wine maps Z: to the Unix root, and only then is Z:/proc given.
std::string FolderNoFileCanBeMadeIn() {
  return ::GetFileAttributesW(L"Z:\\proc\\self") != INVALID_FILE_ATTRIBUTES ? "Z:/proc" : "";
}
const char* EmojiFontFamily() { return "Segoe UI Emoji"; }
const char* StateHomeVariable() { return "LOCALAPPDATA"; }

}  // namespace nudax::test_support
