/*
 * Converts file names between raw bytes and QString, keeping no state between calls. Towards Qt, a
 * wholly valid name is converted in one go, and any other is decoded piece by piece with its stray
 * bytes escaped. On the way back, surrogate pairs are joined, escapes shrink to single bytes and
 * the rest is encoded as UTF-8. Both directions must use the same escape base, or names would not
 * survive the round trip.
 */
#include "platform/qt/FileNameText.h"

#include "base/Utf8.h"

namespace nudax {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

void AppendUtf8(char32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

QString FileNameToQt(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QString name;
  name.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const std::size_t len = DecodeUtf8(bytes, i, cp);
    if (len == 0) {
      // Without the unsigned cast, a signed char 0xE9 would count as -23 and give U+DBE9 instead
      // of U+DCE9.
      name += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i])));
      ++i;
      continue;
    }
    name += QString::fromUcs4(&cp, 1);
    i += len;
  }
  return name;
}

std::string FileNameFromQt(const QString& name) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(name.size()));
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t unit = name.at(i).unicode();
    // Pairs are consumed whole: U+1F4A9 is D83D DCA9, and its second half alone would pass for the
    // escaped byte 0xA9.
    if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && QChar::isLowSurrogate(name.at(i + 1).unicode())) {
      AppendUtf8(QChar::surrogateToUcs4(unit, name.at(i + 1).unicode()), &bytes);
      ++i;
    } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
      bytes.push_back(static_cast<char>(unit - kEscapeBase));
    } else {
      // A lone surrogate that stands for no byte cannot be a name's part; written as U+FFFD would
      // be, as Qt writes it.
      AppendUtf8(QChar::isSurrogate(unit) ? U'\uFFFD' : char32_t(unit), &bytes);
    }
  }
  return bytes;
}

}  // namespace nudax
