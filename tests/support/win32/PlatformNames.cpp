#include "support/PlatformNames.h"

#include <windows.h>

namespace nudax::test_support {

bool NamesIgnoreCaseAndTrailingDots() { return true; }
int DiskFullError() { return ERROR_DISK_FULL; }

}  // namespace nudax::test_support
