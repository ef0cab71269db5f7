// The help window's text and the About box's notice.
#pragma once

#include <string>
#include <string_view>

namespace nudax {

// Line 3 of the help text and the first line of the About box.
inline constexpr std::string_view kMakersNotice = "Nudax editor, (c) 2026 the Nudax editor developers";
inline constexpr std::string_view kContactLine =
    "Contact: the Nudax editor developers, through the project's issue tracker";

// The help text: its 52 lines, each followed by CR LF, the last one too.
std::string HelpText();
// The makers' notice and the contact line, joined by CR LF.
std::string AboutText();

}  // namespace nudax
