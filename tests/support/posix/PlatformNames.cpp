#include "support/PlatformNames.h"

#include <cerrno>

namespace nudax::testing {

bool NamesIgnoreCaseAndTrailingDots() { return false; }
int DiskFullError() { return ENOSPC; }

}  // namespace nudax::testing
