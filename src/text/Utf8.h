// UTF-8 sequences: validity, decoding and stepping, on raw bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nudax::text {

// The length (1 to 4) of the well-formed UTF-8 sequence starting at p, or 0 when the bytes there
// are not one (a stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF or a
// sequence cut short by `avail`).
int Utf8SequenceLength(const unsigned char* p, std::size_t avail);

// The code point of a well-formed sequence of `len` bytes.
char32_t DecodeUtf8(const unsigned char* p, int len);

inline bool IsUtf8Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

bool IsValidUtf8(std::string_view text);

// The number of UTF-16 code units a code point takes (what a QString counts).
inline int Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

}  // namespace nudax::text
