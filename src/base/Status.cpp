/*
 * Puts a Status into words; error 0 gives an empty text even with a description.
 */
#include "base/Status.h"

namespace nudax {

std::string Status::Description() const {
  if (ok()) return {};
  return description_.empty() ? SystemErrorText(error_) : description_;
}

}  // namespace nudax
