// The operating system's own text for one of its error numbers (errno on POSIX, a Windows error
// code on Windows): each side of the platform layer gives its own.
#pragma once

#include <string>

namespace nudax {

std::string SystemErrorText(int error);

}  // namespace nudax
