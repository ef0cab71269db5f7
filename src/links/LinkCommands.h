// Following a clicked link, inserting links to files and deleting links to missing files.
#pragma once

#include <string>
#include <vector>

#include "model/Context.h"

namespace nudax {

void FollowLink(Context& c);
void InsertLinks(Context& c);
// Inserts at the caret a link to each path, chosen or dropped, under the name the disk has.
void InsertLinksAtCaret(Context& c, const std::vector<std::string>& paths);
void DeleteDeadLinks(Context& c);

}  // namespace nudax
