// Inserting chosen files and file names, deleting chosen files, and line-ending conversion.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/FileChooser.h"
#include "filetools/LineEnds.h"
#include "model/Context.h"

namespace nudax {

void InsertFiles(Context& c);
void Dir(Context& c);
void DeleteFiles(Context& c);
void TextUnixToDos(Context& c);
void TextDosToUnix(Context& c);
void ConvertFiles(Context& c, Direction direction);
// Converts one file on disk through "nudax.tmp" in the working directory: Done when it was
// converted or needed no change, Skipped (and reported) when its bytes show it is no text, Failed
// when it did not succeed. The source is never missing or half-written, whatever fails.
enum class FileConversion { Done, Skipped, Failed };
FileConversion ConvertOneFile(Context& c, const std::string& path, Direction direction);

// What Dir inserts: the full path of one file, or the folder and one line per name indented by
// four spaces, the lines joined by CR LF.
std::string DirListing(const FileChoice& choice);

// The steps the commands share with the drop modes, once the files are known.
// Each file in turn at the caret, reported; stops at the first that cannot be read. The caret
// goes back in front of the first inserted text unless a file failed.
void InsertPathsAtCaret(Context& c, const std::vector<std::string>& paths);
enum class OnFailure { GoOn, Stop };
void DeletePaths(Context& c, const std::vector<std::string>& paths, OnFailure onFailure);
// Each file converted and reported; a file that is no text is skipped, and the last one skipped
// is named again at the end; stops at the first that does not succeed.
void ConvertPaths(Context& c, const std::vector<std::string>& paths, Direction direction);

}  // namespace nudax
