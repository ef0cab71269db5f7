// The one place where a failure becomes the user's words: running out of memory (std::bad_alloc,
// or std::length_error, which containers throw for a size they cannot hold) is said in the
// program's own sentence, any other failure by its own description.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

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

// Runs a step that may fail quietly, and lets no failure out of it. Such a step only mirrors what
// the program keeps elsewhere (a menu's check mark, the focus, a keyboard route, a convenience list
// of recent files), is a courtesy (the About notice), or is part of reporting itself: its failure
// changes nothing the user must act on, and a report of it would cover the command's own report on
// the status line. Running out of memory is the exception, since the next steps will fail too and
// the user should save and close something: it goes to `tellOutOfMemory` in the program's words, and
// only there, so an enclosing command does not report it a second time. False when fn failed.
template <typename Fn, typename Tell>
bool Quietly(Fn&& fn, Tell&& tellOutOfMemory) noexcept {
  try {
    fn();
    return true;
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    if (IsOutOfMemory(failure)) {
      try {
        tellOutOfMemory(FailureText(failure));
      } catch (...) {
      }
    }
    return false;
  }
}

// The same where there is no one to tell: the status line's own steps, and the parts that answer
// while the window paints or on a worker thread, whose next answer is asked for anyway.
template <typename Fn>
bool Quietly(Fn&& fn) noexcept {
  return Quietly(std::forward<Fn>(fn), [](const std::string&) {});
}

}  // namespace nudax
