// A failure's words: the program's own where it has them, else the system's text for its number,
// which only the platform layer knows.
#include "base/Status.h"
#include "platform/ErrorText.h"

namespace nudax {

std::string Status::Description() const {
  if (ok()) return {};
  return description_.empty() ? SystemErrorText(error_) : description_;
}

}  // namespace nudax
