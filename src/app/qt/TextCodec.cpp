/*
 * Converts between raw text bytes and QString; Latin-1 maps each byte to one character, so text
 * that is not UTF-8 keeps its bytes.
 */
#include "app/qt/TextCodec.h"

namespace nudax {

QString ToDisplay(std::string_view bytes) {
  const auto size = static_cast<qsizetype>(bytes.size());
  return IsValidUtf8(bytes) ? QString::fromUtf8(bytes.data(), size) : QString::fromLatin1(bytes.data(), size);
}

std::string FromDisplay(const QString& text, bool utf8) {
  const QByteArray b = utf8 ? text.toUtf8() : text.toLatin1();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

}  // namespace nudax
