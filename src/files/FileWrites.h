// Who keeps something of files on disk current (the link index) hears of each file the program
// writes.
#pragma once

#include <string>

namespace nudax {

class FileWrites {
 public:
  virtual ~FileWrites() = default;
  virtual void FileWritten(const std::string& path) = 0;
};

}  // namespace nudax
