// A state folder of one test's own while this lives, which any identity the test takes may write.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "support/PlatformNames.h"
#include "support/TempDir.h"

namespace nudax::test_support {

class ScopedStateHome {
 public:
  ScopedStateHome() {
    if (const char* old = ::getenv(StateHomeVariable())) old_ = old;
    ::mkdir(folder().c_str(), 0777);
    ::chmod(dir_.path().c_str(), 0777);
    ::chmod(folder().c_str(), 0777);
    ::setenv(StateHomeVariable(), dir_.path().c_str(), 1);
  }
  ~ScopedStateHome() {
    if (old_.empty()) {
      ::unsetenv(StateHomeVariable());
    } else {
      ::setenv(StateHomeVariable(), old_.c_str(), 1);
    }
  }
  ScopedStateHome(const ScopedStateHome&) = delete;
  ScopedStateHome& operator=(const ScopedStateHome&) = delete;
  // The program's own folder in it, without a trailing separator.
  std::string folder() const { return dir_ / "nudax"; }

 private:
  TempDir dir_;
  std::string old_;
};

}  // namespace nudax::test_support
