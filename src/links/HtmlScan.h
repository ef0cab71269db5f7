// The parts of Html markup a reader wants told apart from the words: tags, attribute names and
// values, comments and character entities. A plain scan of bytes, not a parser: it colours what
// it sees and never fails.
#pragma once

#include <string_view>
#include <vector>

#include "base/Pos.h"
#include "text/view/TextStyles.h"

namespace nudax {

// Appends the runs of markup in `bytes` (whose first byte is at `offset`), in order, skipping the
// plain text between them; the bytes are taken to begin outside any tag or comment. Runs that end
// at or before `from` are left out. A '<' not followed by a letter, '/', '!' or '?' is text.
void ScanHtml(std::string_view bytes, Pos offset, Pos from, std::vector<InkRun>* out);

// A text to colour as Html: its name ends in .htm or .html (any case), or its first bytes (after
// a byte-order mark and white space) begin "<!DOCTYPE html" or "<html" (any case).
bool IsHtmlText(std::string_view name, std::string_view firstBytes);

}  // namespace nudax
