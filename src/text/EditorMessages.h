// The text control's own words: what it says when it refuses a character or an edit, and its menu.
#pragma once

#include <string_view>

#include "base/Failure.h"  // kTooLargeForMemory

namespace nudax::messages {

inline constexpr std::string_view kLatin1Refusal =
    "This text is shown as Latin-1: a character outside Latin-1 cannot be put into it";
inline constexpr std::string_view kEditorUndo = "&Undo";  // the editor's context menu
inline constexpr std::string_view kEditorRedo = "&Redo";
inline constexpr std::string_view kFollowLink = "Follow Link";  // the menu over a link
inline constexpr std::string_view kCopyLinkTarget = "Copy Link Target";
// After a dead link's target in its tooltip.
inline constexpr std::string_view kMissing = "missing";
inline constexpr std::string_view kInternalError = "Internal program error";

}  // namespace nudax::messages
