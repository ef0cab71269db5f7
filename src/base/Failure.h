// The one place where a failure becomes the user's words: running out of memory (std::bad_alloc,
// or std::length_error, which containers throw for a size they cannot hold) is said in the
// program's own sentence, any other failure by its own description.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace nudax {

namespace messages {
inline constexpr std::string_view kTooLargeForMemory = "The text is too large for the memory available";
inline constexpr std::string_view kUnknownFailure = "Unknown failure";
}  // namespace messages

bool IsOutOfMemory(const std::exception_ptr& failure);
// The failure's text for the status line.
std::string FailureText(const std::exception_ptr& failure);

// Runs fn and lets no failure out of it: its text goes to `report`. For every entry from the window
// system into the program (event handlers, slots, callbacks), where a failure that escaped would
// end the program with the user's unsaved work. False when fn failed.
template <typename Fn, typename Report>
bool KeepFailure(Fn&& fn, Report&& report) noexcept {
  try {
    fn();
    return true;
  } catch (...) {
    try {
      report(FailureText(std::current_exception()));
    } catch (...) {
    }
    return false;
  }
}

}  // namespace nudax
