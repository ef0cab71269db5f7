// How the platform the tests were built for treats names and failures, for the tests whose
// expectations differ between POSIX and Windows by the system's own rules.
#pragma once

namespace nudax::test_support {

// Windows: "A.HTM" and "a.htm." name the file "a.htm". POSIX: they are other names.
bool NamesIgnoreCaseAndTrailingDots();
// The system's number for a full disk (ENOSPC, ERROR_DISK_FULL).
int DiskFullError();

}  // namespace nudax::test_support
