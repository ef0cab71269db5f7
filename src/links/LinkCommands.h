// Following a clicked link, inserting links to files and deleting links to missing files.
#pragma once

#include <string>
#include <vector>

#include "model/Context.h"

namespace nudax {

// Follows the link a click with the caret where it stands follows (Ctrl+Enter, Follow Link).
void FollowLink(Context& c);
// A click in the editor: follows the link drawn over the character hit (-1: none, as past a
// line's end), so a click follows exactly what is drawn as a link; the caret is where the click
// put it.
void FollowClickedLink(Context& c, Pos character);
void InsertLinks(Context& c);
// Inserts at the caret a link to each path, chosen or dropped, under the name the disk has.
void InsertLinksAtCaret(Context& c, const std::vector<std::string>& paths);
void DeleteDeadLinks(Context& c);
// View, Html Colours: the markup of the shown text in colour and its links marked, or neither.
void ToggleHtmlColours(Context& c);
// A text has just been shown: coloured and its links marked when it is Html.
void ChooseHtmlColours(Context& c);

}  // namespace nudax
