// The POSIX layer's table of system calls, which a few tests fill to watch or fail a save. The
// Windows layer reads a table of its own, so those tests are skipped on Windows (see Skips.cpp);
// this one only lets them build.
#include "platform/posix/SystemCalls.h"

namespace nudax::posix {

SystemCalls& Calls() {
  static SystemCalls calls;
  return calls;
}

}  // namespace nudax::posix
