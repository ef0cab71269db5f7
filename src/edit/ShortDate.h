// The date the Date command inserts: the system's short numeric date, as `date +%x` writes it.
#pragma once

#include <ctime>
#include <string>

namespace nudax {

// The day in the short date form of the C library's current time locale ("12/20/26" in the C
// locale), in that locale's character set; no time of day.
std::string ShortDateText(const std::tm& day);

}  // namespace nudax
