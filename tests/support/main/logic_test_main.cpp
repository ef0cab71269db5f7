// The logic tests' main: GoogleTest's, less the tests this platform cannot hold.
#include <gtest/gtest.h>

#include "support/PlatformSkips.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  nudax::test_support::SkipWhatThisPlatformCannotHold();
  return RUN_ALL_TESTS();
}
