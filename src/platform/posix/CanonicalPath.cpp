/*
 * Resolves a path with realpath, whose every failure becomes "".
 */
#include "platform/CanonicalPath.h"

#include <cstdlib>
#include <memory>

namespace nudax {

std::string CanonicalPath(const std::string& path) {
  // At an embedded NUL realpath would stop and resolve a shorter path.
  if (path.empty() || path.find('\0') != std::string::npos) return {};
  // Given nullptr, realpath mallocs its result, hence free.
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace nudax
