// The only operations that read, write or delete a user's file (the conversions apart).
#pragma once

#include <string>
#include <string_view>

#include "model/Context.h"
#include "files/Insertion.h"

namespace nudax {

struct ReadResult {
  std::string text;  // "" when the file is empty or cannot be read
  Pos length = 0;    // the file's size in bytes
};

// Reads a whole file; reports "Zero length file" or the bare failure description.
ReadResult ReadTextFile(Context& c, const std::string& path);
// Makes a file the editor text; on success TextChanged is false and length is the file's size, and
// the file is remembered as the editor read it and as the one the text belongs to.
bool OpenInEditor(Context& c, const std::string& path, Pos& length);
// Inserts a file at the caret and leaves the caret at the start of the inserted text.
bool InsertFileAtCursor(Context& c, const std::string& path, Pos& length);
// Writes the editor text exactly, through a temporary file renamed over the target (or in place
// where a new file could not keep the old one's links or owner); remembers the file as written.
bool WriteTextFile(Context& c, const std::string& path);
// Whether the file at path is what the editor last read or wrote there; true also when nothing is
// known of it, or it is gone.
bool UnchangedSinceSeen(Context& c, const std::string& path);
// The file at path against what the editor last read or wrote there.
enum class OnDisk { Missing, AsSeen, Changed };
OnDisk CompareWithSeen(Context& c, const std::string& path);
// Moves a file into the desktop's trash, or deletes it where no trash can take it.
bool DeleteOneFile(Context& c, const std::string& path);

}  // namespace nudax
