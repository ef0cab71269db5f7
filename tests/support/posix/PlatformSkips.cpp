#include "support/PlatformSkips.h"

namespace nudax::testing {

// Every test holds on POSIX.
void SkipWhatThisPlatformCannotHold() {}

}  // namespace nudax::testing
