// Every test keeps the records of its saves in a state folder of its own, never in the real one of
// the user who runs them. Any identity a test takes may write there.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/PlatformNames.h"

namespace {

struct StateHome {
  std::string path;
  StateHome() {
    std::string templ = (std::filesystem::temp_directory_path() / "nudax-state-XXXXXX").string();
    if (!::mkdtemp(templ.data())) return;
    path = templ;
    const std::string own = path + "/nudax";
    ::mkdir(own.c_str(), 0700);
    ::chmod(path.c_str(), 0777);
    ::chmod(own.c_str(), 0777);
    ::setenv(nudax::test_support::StateHomeVariable(), path.c_str(), 1);
  }
  ~StateHome() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

const StateHome stateHome;

}  // namespace
