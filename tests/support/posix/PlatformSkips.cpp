#include "support/PlatformSkips.h"

namespace nudax::test_support {

// Every test holds on POSIX.
void SkipWhatThisPlatformCannotHold() {}

}  // namespace nudax::test_support
