/*
 * Answers the platform questions with fixed POSIX values, errno numbers among them; only the
 * folder lookup asks the running system.
 */
#include "support/PlatformNames.h"

#include <sys/stat.h>

#include <cerrno>

namespace nudax::test_support {

bool NamesIgnoreCaseAndTrailingDots() { return false; }
bool NamesMayBeAnyBytes() { return true; }
bool NamesMayHoldQuotes() { return true; }
std::filesystem::path StreamPath(const std::string& utf8) { return utf8; }
int DiskFullError() { return ENOSPC; }
int NotFoundError() { return ENOENT; }
int IoError() { return EIO; }
int CrossDeviceError() { return EXDEV; }
bool RenamesOpenFilesByHandle() { return false; }
bool ModesKeepWritersOut() { return true; }
std::string FolderNoFileCanBeMadeIn() {
  struct stat st;
  // Tests /proc/self because a bare /proc folder with no procfs mounted on it could still let root
  // make files.
  return ::stat("/proc/self", &st) == 0 ? "/proc" : "";
}
const char* EmojiFontFamily() { return "Noto Color Emoji"; }
const char* StateHomeVariable() { return "XDG_STATE_HOME"; }

}  // namespace nudax::test_support
