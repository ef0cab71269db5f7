// The program's own writes and deletes of the shown file, told apart from another program's.
#pragma once

#include <string>

#include "model/Context.h"

namespace nudax {

// Whether path is the file the editor shows: the same name, or another name of the same file.
bool NamesShownFile(const Context& c, const std::string& path);
// After the program itself has rewritten or deleted the shown file: the file as it is now is what
// the program did, and the watch and the question before a save take it so.
void NoteOwnChange(Context& c);
// The editor has read or written the shown file itself since: nothing of the program's is pending.
void ForgetOwnChange(Context& c);
// Whether the file at path is as the program's own last change left it.
bool IsOwnChange(const Context& c, const std::string& path);

}  // namespace nudax
