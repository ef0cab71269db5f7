// The status line, the window title and the failure message form every command reports with.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "base/Failure.h"
#include "model/Context.h"
#include "model/ErrorSites.h"
#include "model/Messages.h"

namespace nudax {

// "Error(N): \"description\""
std::string ErrorText(int site, std::string_view description);
// "Nudax editor", or "Nudax editor - path - file #k of n" for a path that is not "".
std::string TitleText(std::string_view path, long currentFile, long lastFile);
// "Opened \"path\" (N bytes)"
std::string OpenedText(std::string_view path, Pos length);

void ShowMessage(Context& c, std::string_view text);
void ShowTitle(Context& c, std::string_view path);
// Every change of the current level goes through here, so the level label always shows it.
void SetLevel(Context& c, int level);

// Runs a command's body and reports any failure in it as "Error(site): ...".
template <typename Body>
void Guarded(Context& c, int site, Body&& body) {
  try {
    body();
  } catch (...) {
    ShowMessage(c, ErrorText(site, FailureText(std::current_exception())));
  }
}

// A step of a command that may fail quietly (base/Failure.h says which): running out of memory in it
// is said on the status line, once; any other failure of it is passed over.
template <typename Body>
bool Quietly(Context& c, Body&& body) {
  return Quietly(std::forward<Body>(body), [&c](const std::string& message) { ShowMessage(c, message); });
}

}  // namespace nudax
