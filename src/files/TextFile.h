// The only operations that read, write or delete a user's file (the conversions apart).
#pragma once

#include <string>
#include <string_view>

#include "core/Context.h"
#include "files/Insertion.h"

namespace nudax {

struct ReadResult {
  std::string text;  // "" when the file is empty or cannot be read
  Pos length = 0;    // the file's size in bytes
};

// Reads a whole file; reports "Zero length file" or the bare failure description.
ReadResult ReadTextFile(Context& c, const std::string& path);
// Makes a file the editor text; on success TextChanged is false and length is the file's size.
bool OpenInEditor(Context& c, const std::string& path, Pos& length);
// Inserts a file at the caret and leaves the caret at the start of the inserted text.
bool InsertFileAtCursor(Context& c, const std::string& path, Pos& length);
// Writes the editor text exactly, through a temporary file renamed over the target.
bool WriteTextFile(Context& c, const std::string& path);
bool DeleteOneFile(Context& c, const std::string& path);

}  // namespace nudax
