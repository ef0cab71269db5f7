#include "support/PlatformNames.h"

#include <windows.h>

namespace nudax::testing {

bool NamesIgnoreCaseAndTrailingDots() { return true; }
int DiskFullError() { return ERROR_DISK_FULL; }

}  // namespace nudax::testing
