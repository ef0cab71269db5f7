/*
 * Sorts a caught failure by rethrowing it and seeing which handler takes it; FailureText asks
 * IsOutOfMemory first, so what() words only the other failures.
 */
#include "base/Failure.h"

#include <new>
#include <stdexcept>

namespace nudax {

bool IsOutOfMemory(const std::exception_ptr& failure) {
  try {
    // Rethrowing a null pointer is undefined, so null skips it and gives false.
    if (failure) std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const std::length_error&) {
    return true;
  } catch (...) {
  }
  return false;
}

std::string FailureText(const std::exception_ptr& failure) {
  if (IsOutOfMemory(failure)) return std::string(messages::kTooLargeForMemory);
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return std::string(messages::kUnknownFailure);
}

}  // namespace nudax
