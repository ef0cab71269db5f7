#include "support/PlatformNames.h"

#include <cerrno>

namespace nudax::test_support {

bool NamesIgnoreCaseAndTrailingDots() { return false; }
int DiskFullError() { return ENOSPC; }

}  // namespace nudax::test_support
