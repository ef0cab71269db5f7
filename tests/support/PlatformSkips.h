// Tests that cannot hold on the platform the tests were built for, each with its reason: they are
// left out of the run there and named with the reason, never deleted.
#pragma once

namespace nudax::test_support {

// Adds the platform's tests to leave out to GoogleTest's filter and prints them with their reasons.
// Call after testing::InitGoogleTest.
void SkipWhatThisPlatformCannotHold();

}  // namespace nudax::test_support
