// Inserting chosen files and file names, deleting chosen files, and line-ending conversion.
#pragma once

#include <string>
#include <string_view>

#include "app/Context.h"

namespace nudax {

enum class Direction { UnixToDos, DosToUnix };

void InsertFiles(Context& c);
void Dir(Context& c);
void DeleteFiles(Context& c);
void TextUnixToDos(Context& c);
void TextDosToUnix(Context& c);
void ConvertFiles(Context& c, Direction direction);
// Converts one file on disk through "nudax.tmp" in the working directory.
bool ConvertOneFile(Context& c, const std::string& path, Direction direction);

}  // namespace nudax
