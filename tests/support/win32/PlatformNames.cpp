#include "support/PlatformNames.h"

#include <windows.h>

namespace nudax::testing {

bool NamesIgnoreCaseAndTrailingDots() { return true; }
int DiskFullError() { return ERROR_DISK_FULL; }
int NotFoundError() { return ERROR_FILE_NOT_FOUND; }
int IoError() { return ERROR_IO_DEVICE; }
int CrossDeviceError() { return ERROR_NOT_SAME_DEVICE; }
bool RenamesOpenFilesByHandle() { return true; }
const char* StateHomeVariable() { return "LOCALAPPDATA"; }

}  // namespace nudax::testing
