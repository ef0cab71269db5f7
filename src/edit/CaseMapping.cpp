#include "edit/CaseMapping.h"

#include <utf8proc.h>

#include <array>

#include "base/Utf8.h"

namespace nudax {

namespace {

using Table = std::array<unsigned char, 256>;

// Letters of Latin-1 with a partner of the other case inside Latin-1: A-Z and 0xC0-0xDE
// without the multiplication sign 0xD7; their lower case is 0x20 higher.
bool IsLatin1Upper(unsigned b, bool latin1) {
  if (b >= 'A' && b <= 'Z') return true;
  return latin1 && b >= 0xC0 && b <= 0xDE && b != 0xD7;
}

// Starts from the identity, so a byte without a partner maps to itself. With latin1, the Lower
// table holds 0xE4 at 0xC4 and the Upper table holds 0xC4 at 0xE4.
Table MakeTable(LetterCase to, bool latin1) {
  Table t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
  for (unsigned b = 0; b < 256; ++b) {
    if (!IsLatin1Upper(b, latin1)) continue;
    if (to == LetterCase::Lower)
      t[b] = static_cast<unsigned char>(b + 0x20);
    else
      t[b + 0x20] = static_cast<unsigned char>(b);
  }
  return t;
}

const Table& TableFor(LetterCase to, Encoding encoding) {
  // Built on the first call and kept until the program ends, so the bare pointer from FoldTable
  // stays valid.
  static const Table asciiUpper = MakeTable(LetterCase::Upper, false);
  static const Table asciiLower = MakeTable(LetterCase::Lower, false);
  static const Table latinUpper = MakeTable(LetterCase::Upper, true);
  static const Table latinLower = MakeTable(LetterCase::Lower, true);
  const bool latin1 = encoding == Encoding::Latin1;
  if (to == LetterCase::Upper) return latin1 ? latinUpper : asciiUpper;
  return latin1 ? latinLower : asciiLower;
}

std::size_t EncodedLength(char32_t cp) {
  if (cp < 0x80) return 1;
  if (cp < 0x800) return 2;
  if (cp < 0x10000) return 3;
  return 4;
}

void EncodeUtf8(char32_t cp, std::size_t len, char* out) {
  if (len == 1) {
    out[0] = static_cast<char>(cp);
    return;
  }
  static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  // Fills from the last byte back, six bits at a time. U+00E9 with length 2 writes 0xA9, leaves 3,
  // and gets the lead byte 0xC3.
  for (std::size_t k = len - 1; k > 0; --k) {
    out[k] = static_cast<char>(0x80 | (cp & 0x3F));
    cp >>= 6;
  }
  out[0] = static_cast<char>(kLead[len] | cp);
}

// The other case of a character, or the character itself when that would change its length.
// Unicode's simple case mapping, the same on every system and for every plane (a 16-bit wchar_t
// could not hold the characters past U+FFFF).
char32_t MapChar(char32_t cp, LetterCase to) {
  const auto c = static_cast<utf8proc_int32_t>(cp);
  const auto mapped = static_cast<char32_t>(to == LetterCase::Upper ? utf8proc_toupper(c) : utf8proc_tolower(c));
  if (mapped > 0x10FFFF || (mapped >= 0xD800 && mapped <= 0xDFFF)) return cp;
  return EncodedLength(mapped) == EncodedLength(cp) ? mapped : cp;
}

// Maps the character at text[i] of length len (a valid sequence) into out.
void MapUnit(std::string_view text, std::size_t i, std::size_t len, LetterCase to, Encoding encoding, char* out) {
  const Table& t = TableFor(to, encoding);
  const auto b = static_cast<unsigned char>(text[i]);
  if (len == 1) {
    out[0] = static_cast<char>(t[b]);
    return;
  }
  char32_t cp = 0;
  // Either way exactly len bytes are written to out.
  if (DecodeUtf8(text, i, cp) != len) {
    for (std::size_t k = 0; k < len; ++k) out[k] = text[i + k];
    return;
  }
  EncodeUtf8(MapChar(cp, to), len, out);
}

}  // namespace

// Reads text[i] unchecked, so i must be below text.size(). The result is at least 1, so a loop
// advancing by it moves on.
std::size_t UnitLength(std::string_view text, std::size_t i, Encoding encoding) {
  if (encoding == Encoding::Latin1 || static_cast<unsigned char>(text[i]) < 0x80) return 1;
  char32_t cp;
  const std::size_t len = DecodeUtf8(text, i, cp);
  return len == 0 ? 1 : len;
}

const unsigned char* FoldTable(Encoding encoding) { return TableFor(LetterCase::Lower, encoding).data(); }

void FoldUnit(std::string_view text, std::size_t i, std::size_t length, Encoding encoding, char* out) {
  MapUnit(text, i, length, LetterCase::Lower, encoding, out);
}

std::string ChangeCase(std::string_view text, LetterCase to, Encoding encoding) {
  std::string out(text);
  const Table& t = TableFor(to, encoding);
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (encoding == Encoding::Latin1 || b < 0x80) {
      out[i] = static_cast<char>(t[b]);
      ++i;
      continue;
    }
    const std::size_t len = UnitLength(text, i, encoding);
    // A stray byte has length 1 and keeps the copy already in out.
    if (len > 1) MapUnit(text, i, len, to, encoding, &out[i]);
    i += len;
  }
  return out;
}

}  // namespace nudax
