// The shown file changed or deleted by another program, as the window's file watcher reports it.
#pragma once

#include <string>

#include "model/Context.h"

namespace nudax {

// Another program has changed or deleted `path`. When it is the shown file: an unchanged text is
// reloaded with the caret and the first row in view kept (a caret at the end stays at the end, so
// a growing log is followed); a changed text is kept and the status line says so; a deleted file
// is said so and the text is kept. A file still as the editor left it (its own save) is no news;
// a file as the program's own conversion or delete left it is shown as it is, and the report of
// the command that did it stays.
void ShownFileChanged(Context& c, const std::string& path);

}  // namespace nudax
