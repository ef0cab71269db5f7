/*
 * Formats through strftime; a result too long for the buffer yields an empty string.
 */
#include "edit/ShortDate.h"

namespace nudax {

std::string ShortDateText(const std::tm& day) {
  char buffer[128];
  const std::size_t n = std::strftime(buffer, sizeof buffer, "%x", &day);
  return std::string(buffer, n);
}

}  // namespace nudax
