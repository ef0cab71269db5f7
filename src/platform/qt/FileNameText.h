// The one conversion between a file name's bytes and the Qt string that shows and edits it, for
// the chooser, drops and every other place a name meets Qt. QFile::decodeName and encodeName turn
// a name that is not UTF-8 into U+FFFD and lose its bytes, so a file such as "caf\xE9.txt" could
// be neither listed, nor saved under its own name, nor dropped.
//
// Here (names are bytes): UTF-8 sequences become their characters, and each byte that starts no
// valid sequence becomes the lone surrogate U+DC00 + byte (as Python's "surrogateescape"), which
// is turned back into that byte. No valid UTF-8 decodes to a lone surrogate, so the two functions
// are exact inverses on every name, and the rest of a name still shows as the characters it has.
// Where names are UTF-16 (Windows), these become plain UTF-8 conversions.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace nudax {

QString FileNameToQt(std::string_view bytes);
std::string FileNameFromQt(const QString& name);

}  // namespace nudax
