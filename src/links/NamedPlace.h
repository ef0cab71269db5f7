// The place a link's "#name" part leads to in a page: the element with id="name", or <a name="name">.
#pragma once

#include <optional>
#include <string_view>

#include "base/Pos.h"

namespace nudax {

// The "name" of "page.htm#name" or "#name"; nothing when the target has no '#'.
std::optional<std::string_view> FragmentOf(std::string_view target);

// The offset of the "<" of the first tag with id="name" (any element) or name="name" (an <a>),
// attribute names in any case, the value compared exactly as a browser does; a name written with
// %XX escapes is tried decoded too. Comments are passed over. One pass over the text.
std::optional<Pos> FindNamedPlace(std::string_view text, std::string_view name);

}  // namespace nudax
