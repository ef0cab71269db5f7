/*
 * Chooses the words when asked, not when the failure is made; success gives an empty string.
 */
#include "base/Status.h"

#include <system_error>

namespace nudax {

std::string Status::Description() const {
  if (ok()) return {};
  return description_.empty() ? std::error_code(error_, std::system_category()).message() : description_;
}

}  // namespace nudax
