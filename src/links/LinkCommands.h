// Following a clicked link, inserting links to files and deleting links to missing files.
#pragma once

#include "core/Context.h"

namespace nudax {

void FollowLink(Context& c);
void InsertLinks(Context& c);
void DeleteDeadLinks(Context& c);

}  // namespace nudax
