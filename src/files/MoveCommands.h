// Moving through the file lists: back, on, up a level, and deleting the shown file.
#pragma once

#include "model/Context.h"

namespace nudax {

// Previous file and Next file: the entry before or after the current one in its list, once the
// save prompt passes; at the list's end the status line says so.
enum class ListStep { Previous, Next };
void MoveInList(Context& c, ListStep step);
inline void PreviousFile(Context& c) { MoveInList(c, ListStep::Previous); }
inline void NextFile(Context& c) { MoveInList(c, ListStep::Next); }
void UpOneLevel(Context& c);
void DeleteCurrentFile(Context& c);

}  // namespace nudax
