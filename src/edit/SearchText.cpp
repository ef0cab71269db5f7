/*
 * Converts search text between the bytes of a text and the UTF-8 it is kept in. Both directions
 * step through DecodeUtf8, and a length of 0 marks a byte to be carried over on its own.
 */
#include "edit/SearchText.h"

#include "base/Utf8.h"

namespace nudax {

namespace {

void AppendLatin1AsUtf8(unsigned char byte, std::string* out) {
  if (byte < 0x80) {
    out->push_back(static_cast<char>(byte));
    return;
  }
  // The top two bits go into the lead byte, the low six into the second: 0xE9 becomes 0xC3 0xA9.
  out->push_back(static_cast<char>(0xC0 | (byte >> 6)));
  out->push_back(static_cast<char>(0x80 | (byte & 0x3F)));
}

}  // namespace

std::string SearchCharacters(std::string_view bytes, Encoding encoding) {
  if (encoding == Encoding::Utf8 && IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    // Latin-1 forces length 0, so each byte is converted singly.
    const std::size_t len = encoding == Encoding::Utf8 ? DecodeUtf8(bytes, i, cp) : 0;
    if (len > 0) {
      out.append(bytes.substr(i, len));
      i += len;
    } else {
      AppendLatin1AsUtf8(static_cast<unsigned char>(bytes[i]), &out);
      ++i;
    }
  }
  return out;
}

bool SearchBytes(std::string_view characters, Encoding encoding, std::string* bytes) {
  bytes->clear();
  if (encoding == Encoding::Utf8) {
    bytes->assign(characters);
    return true;
  }
  bytes->reserve(characters.size());
  for (std::size_t i = 0; i < characters.size();) {
    char32_t cp = 0;
    const std::size_t len = DecodeUtf8(characters, i, cp);
    if (len == 0) {
      // Not a character: kept as it is, as the text it came from holds it.
      bytes->push_back(characters[i++]);
      continue;
    }
    // Code points up to U+00FF equal their Latin-1 byte; one above, such as U+20AC, fails the
    // whole conversion.
    if (cp > 0xFF) {
      bytes->clear();
      return false;
    }
    bytes->push_back(static_cast<char>(cp));
    i += len;
  }
  return true;
}

}  // namespace nudax
