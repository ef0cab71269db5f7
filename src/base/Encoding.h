// How the editor shows a text: as UTF-8 when its bytes are valid UTF-8, otherwise byte for byte as
// Latin-1. Every part that turns a text's bytes into characters or back goes by this one value.
#pragma once

namespace nudax {

enum class Encoding { Utf8, Latin1 };

}  // namespace nudax
