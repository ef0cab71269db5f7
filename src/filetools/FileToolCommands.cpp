#include "filetools/FileToolCommands.h"

namespace nudax {

void InsertFiles(Context&) {}
void Dir(Context&) {}
void DeleteFiles(Context&) {}
void TextUnixToDos(Context&) {}
void TextDosToUnix(Context&) {}
void ConvertFiles(Context&, Direction) {}
bool ConvertOneFile(Context&, const std::string&, Direction) { return false; }

}  // namespace nudax
