#include "support/PlatformNames.h"

#include <cerrno>

namespace nudax::testing {

bool NamesIgnoreCaseAndTrailingDots() { return false; }
int DiskFullError() { return ENOSPC; }
int NotFoundError() { return ENOENT; }
int IoError() { return EIO; }
int CrossDeviceError() { return EXDEV; }
bool RenamesOpenFilesByHandle() { return false; }
const char* StateHomeVariable() { return "XDG_STATE_HOME"; }

}  // namespace nudax::testing
