// The system's own text for an errno value.
#include "platform/ErrorText.h"

#include <system_error>

namespace nudax {

std::string SystemErrorText(int error) { return std::generic_category().message(error); }

}  // namespace nudax
