#include "links/LinkCommands.h"

namespace nudax {

void FollowLink(Context&) {}
void InsertLinks(Context&) {}
void DeleteDeadLinks(Context&) {}

}  // namespace nudax
