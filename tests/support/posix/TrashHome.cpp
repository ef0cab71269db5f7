// Every test deletes into a trash of its own, never into the real one of the user who runs them.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

struct TrashHome {
  std::string path;
  TrashHome() {
    std::string templ = (std::filesystem::temp_directory_path() / "nudax-data-XXXXXX").string();
    if (::mkdtemp(templ.data())) {
      path = templ;
      ::setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
  }
  ~TrashHome() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

const TrashHome trashHome;

}  // namespace
