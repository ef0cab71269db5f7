// Today's date as the Date command inserts it.
#pragma once

#include <string>

namespace nudax {

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's date in the system's short date format.
  virtual std::string ShortDate() = 0;
};

}  // namespace nudax
