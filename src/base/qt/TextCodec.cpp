/*
 * Converts between bytes and QString in a given encoding, or for display in one chosen by testing
 * the bytes.
 */
#include "base/qt/TextCodec.h"

#include "base/Utf8.h"

namespace nudax {

QString DecodeText(std::string_view bytes, Encoding encoding) {
  const auto size = static_cast<qsizetype>(bytes.size());
  // The explicit size keeps NUL bytes inside the text from ending it.
  return encoding == Encoding::Utf8 ? QString::fromUtf8(bytes.data(), size) : QString::fromLatin1(bytes.data(), size);
}

bool EncodeText(const QString& text, Encoding encoding, std::string* bytes) {
  bytes->clear();
  if (encoding == Encoding::Utf8) {
    const QByteArray b = text.toUtf8();
    bytes->assign(b.constData(), static_cast<size_t>(b.size()));
    return true;
  }
  // Not QString::toLatin1, which turns what Latin-1 cannot hold into "?".
  bytes->reserve(static_cast<size_t>(text.size()));
  for (QChar ch : text) {
    // U+00E9 passes as byte 0xE9; U+20AC is refused, as are both surrogates of a character past
    // U+FFFF.
    if (ch.unicode() > 0xFF) {
      bytes->clear();
      return false;
    }
    bytes->push_back(static_cast<char>(ch.unicode()));
  }
  return true;
}

// A lone 0xE9 at the end is invalid UTF-8, so it selects Latin-1.
Encoding EncodingOfBytes(std::string_view bytes) { return IsValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Latin1; }

QString ToDisplay(std::string_view bytes) { return DecodeText(bytes, EncodingOfBytes(bytes)); }

}  // namespace nudax
