// The steps on a user's file that the commands share: each runs one operation of TextFile,
// reports what failed, and keeps the record of the file the editor shows.
#pragma once

#include <string>

#include "model/Context.h"

namespace nudax {

// Makes a file the editor text; on success TextChanged is false and length is the file's size, and
// the file is remembered as the editor read it and as the one the text belongs to. A failure is
// reported as "Zero length file" or the bare description.
bool OpenInEditor(Context& c, const std::string& path, Pos& length);
// Inserts a file at the caret and leaves the caret at the start of the inserted text.
bool InsertFileAtCursor(Context& c, const std::string& path, Pos& length);
// Writes the editor text exactly to path (WriteTextFile), reports a failure to open the file and
// one to write it as two errors, marks the save point and remembers the file as written.
bool SaveText(Context& c, const std::string& path);
// Moves a file into the trash or deletes it, reporting the bare description of a failure.
bool DeleteOneFile(Context& c, const std::string& path);

}  // namespace nudax
