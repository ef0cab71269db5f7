// The only operations that read, write or delete a user's file (the conversions apart). Each gives
// back what happened; none shows anything or changes the program's state: the commands report.
#pragma once

#include <string>
#include <string_view>

#include "base/Status.h"
#include "model/FileStamp.h"
#include "text/view/Editor.h"

namespace nudax {

struct ReadResult {
  Status status;     // a failure's description is the report: "Zero length file" or the bare system text
  std::string text;  // "" when the file is empty or cannot be read
  Pos length = 0;    // the file's size in bytes
};

// Reads a whole file.
ReadResult ReadTextFile(const std::string& path);

struct LoadResult {
  Status status;
  Pos length = 0;  // the file's size in bytes
  FileStamp seen;  // the file as it was read
};

// Reads a whole file into a new document of the editor, shown only once it is whole: the editor
// keeps its text when the file cannot be read. Throws what the editor throws (a failed allocation).
LoadResult LoadTextFile(Editor& editor, const std::string& path);

// The two steps of a write, reported as different failures.
enum class WriteStep { Open, Write };

struct WriteResult {
  Status status;
  WriteStep failedAt = WriteStep::Open;  // where a failed write stopped
  FileStamp written;                     // the file as written; nothing known when it cannot be told
};

// Writes a text exactly, through a temporary file renamed over the target (or in place where a new
// file could not keep the old one's links or owner).
WriteResult WriteTextFile(std::string_view text, const std::string& path);

// Whether the file at path is what the editor last read or wrote there; true also when nothing is
// known of it, or it is gone.
bool UnchangedSinceSeen(const FileStamp& seen, const std::string& path);
// The file at path against what the editor last read or wrote there.
enum class OnDisk { Missing, AsSeen, Changed };
OnDisk CompareWithSeen(const FileStamp& seen, const std::string& path);

// The file at path as it is now; false when nothing is there.
bool StampNow(const std::string& path, FileStamp& stamp);

// Moves a file into the desktop's trash, or deletes it where no trash can take it.
Status TrashOrDelete(const std::string& path);

}  // namespace nudax
