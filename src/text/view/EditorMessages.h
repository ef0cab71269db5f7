// The text control's own words: what it says when it refuses a character or an edit, and its menu.
#pragma once

#include <string_view>

#include "base/Failure.h"  // kTooLargeForMemory

namespace nudax::messages {

inline constexpr std::string_view kLatin1Refusal =
    "This text is shown as Latin-1: a character outside Latin-1 cannot be put into it";
// When memory ran short and the undo history gave up its oldest large steps to keep the text.
inline constexpr std::string_view kUndoStepsDropped =
    "Memory ran short: the oldest steps of the undo history were let go";
inline constexpr std::string_view kEditorUndo = "&Undo";  // the editor's context menu
inline constexpr std::string_view kEditorRedo = "&Redo";
inline constexpr std::string_view kFollowLink = "Follow Link";  // the menu over a link
inline constexpr std::string_view kCopyLinkTarget = "Copy Link Target";
inline constexpr std::string_view kOpenInBrowser = "Open in &Browser";  // over a web or mail link
// After a dead link's target in its tooltip.
inline constexpr std::string_view kMissing = "missing";
inline constexpr std::string_view kInternalError = "Internal program error";

}  // namespace nudax::messages
