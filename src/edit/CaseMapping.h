// Upper and lower case of editor text without changing its length or breaking its encoding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/Encoding.h"

namespace nudax {

enum class LetterCase { Upper, Lower };

// ASCII letters always change; in a Latin-1 text also the Latin-1 letters; in a UTF-8 text also
// the letters whose other case has the same encoded length. Every other byte stays as it is, so
// the result has exactly the length of the input.
std::string ChangeCase(std::string_view text, LetterCase to, Encoding encoding);

// The length of the character that starts at text[i]: 1 for ASCII, for a Latin-1 text and for a
// byte that does not begin a valid UTF-8 sequence.
std::size_t UnitLength(std::string_view text, std::size_t i, Encoding encoding);

// Writes the case-folded form of the character text[i .. i + UnitLength) to out (same length),
// so that two texts match without regard to case when their folded forms are equal.
void FoldUnit(std::string_view text, std::size_t i, std::size_t length, Encoding encoding, char* out);

// Folding of single bytes, indexed by byte: ASCII in either encoding, every byte of a Latin-1 text;
// in a UTF-8 text the bytes from 0x80 map to themselves.
const unsigned char* FoldTable(Encoding encoding);

}  // namespace nudax
