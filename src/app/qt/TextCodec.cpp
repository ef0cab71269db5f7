#include "app/qt/TextCodec.h"

#include <cstdint>
#include <algorithm>
#include <cstring>

namespace nudax {

bool IsValidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    // Most texts are ASCII: skip it eight bytes at a time.
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned char b = s[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    std::uint32_t cp;
    if (b >= 0xC2 && b <= 0xDF) { len = 2; cp = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) { len = 3; cp = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { len = 4; cp = b & 0x07; }
    else return false;
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += len;
  }
  return true;
}

namespace {

// The length of the character a lead byte starts; 1 for ASCII and for bytes that start none.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

}  // namespace

void Utf8Check::Feed(std::string_view piece) {
  if (!valid_) return;
  if (!pending_.empty()) {
    const size_t need = SequenceLength(static_cast<unsigned char>(pending_[0])) - pending_.size();
    const size_t take = std::min(need, piece.size());
    pending_.append(piece.substr(0, take));
    piece.remove_prefix(take);
    if (take < need) return;
    valid_ = IsValidUtf8(pending_);
    pending_.clear();
    if (!valid_) return;
  }
  // A character cut off at the end waits for the next piece.
  size_t k = piece.size();
  size_t back = 0;
  while (k > 0 && back < 3 && (static_cast<unsigned char>(piece[k - 1]) & 0xC0) == 0x80) {
    --k;
    ++back;
  }
  size_t end = piece.size();
  if (k > 0) {
    const size_t lead = k - 1;
    if (lead + SequenceLength(static_cast<unsigned char>(piece[lead])) > piece.size()) end = lead;
  }
  valid_ = IsValidUtf8(piece.substr(0, end));
  pending_.assign(piece.substr(end));
}

QString ToDisplay(std::string_view bytes) {
  const auto size = static_cast<qsizetype>(bytes.size());
  return IsValidUtf8(bytes) ? QString::fromUtf8(bytes.data(), size) : QString::fromLatin1(bytes.data(), size);
}

std::string FromDisplay(const QString& text, bool utf8) {
  const QByteArray b = utf8 ? text.toUtf8() : text.toLatin1();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

}  // namespace nudax
