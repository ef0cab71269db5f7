// The system's own text for an errno value.
#include <system_error>

#include "base/Status.h"

namespace nudax {

std::string SystemErrorText(int error) { return std::generic_category().message(error); }

}  // namespace nudax
