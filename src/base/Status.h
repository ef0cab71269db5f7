// Success, or what went wrong: the form in which every operation below the commands gives back a
// failure for its caller to report.
#pragma once

#include <string>
#include <utility>

namespace nudax {

// Success, or the system's number for what went wrong, with the program's own words for it
// where the system's text alone would not tell the user enough.
class Status {
 public:
  Status() = default;
  static Status Failed(int error) { return Status(error, {}); }
  static Status Failed(int error, std::string description) { return Status(error, std::move(description)); }
  bool ok() const { return error_ == 0; }
  int error() const { return error_; }
  // The program's own words where it has them, else the operating system's own text for the
  // failure, e.g. "No such file or directory". The platform layer gives it (platform/StatusText.cpp):
  // only it knows the system's texts, so a folder below it reads error() alone.
  std::string Description() const;

 private:
  Status(int error, std::string description) : error_(error), description_(std::move(description)) {}
  int error_ = 0;
  std::string description_;
};

}  // namespace nudax
