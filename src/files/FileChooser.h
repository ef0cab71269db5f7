// The file chooser as the commands see it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nudax {

// What the file chooser hands back: the folder and the chosen names as they are.
struct FileChoice {
  bool chosen = false;             // false: cancelled (or the dialog failed, already reported)
  std::string folder;              // the folder of the chosen files, no trailing '/' unless it is '/'
  std::vector<std::string> names;  // names within folder, in the order chosen
  std::string error;               // a failure of the dialog itself, if any
};

// The file chooser's settings, as bits: several names may be chosen, and each must name a file that exists.
inline constexpr std::uint32_t kChooseSeveral = 0x200, kMustExist = 0x1000;
enum class FileChooserFlags : std::uint32_t { OneName = 0, ExistingFiles = kChooseSeveral | kMustExist };

struct FileChooserRequest {
  std::string initialName;  // a path, "" or "*.*"
  std::string title;
  std::string filter;  // "Any|*.*|Html|*.htm;*.html|Txt|*.txt"
  FileChooserFlags flags = FileChooserFlags::ExistingFiles;
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual FileChoice ShowFileChooser(const FileChooserRequest& request) = 0;
};

}  // namespace nudax
