// Bytes to display text and back: the UTF-8 check equals the table of well-formed sequences,
// whole or fed in pieces cut anywhere; a UTF-8 text and a Latin-1 text come back byte for byte;
// whatever the user types or pastes becomes valid UTF-8 in a UTF-8 text, and in a Latin-1 text one
// byte a character when every character is Latin-1, else it is refused.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "base/Utf8.h"
#include "base/qt/TextCodec.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/NaiveUtf8.h"

namespace {

using nudax::fuzz::Escaped;

// The UTF-16 length of a well-formed text.
qsizetype Utf16Length(std::string_view text) {
  qsizetype n = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = nudax::fuzz::WellFormedLength(text, i);
    n += nudax::fuzz::CodePoint(text, i, len) >= 0x10000 ? 2 : 1;
    i += len;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<std::size_t> cuts;
  for (int k = in.ConsumeIntegralInRange<int>(0, 8); k > 0; --k)
    cuts.push_back(in.ConsumeIntegralInRange<std::size_t>(0, 16));
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  const std::string about = " of \"" + Escaped(bytes) + "\"";

  const bool valid = nudax::fuzz::WellFormed(bytes);
  FUZZ_CHECK(nudax::IsValidUtf8(bytes) == valid, "IsValidUtf8" + about);

  nudax::Utf8Check check;
  std::size_t at = 0;
  for (std::size_t length : cuts) {
    const std::string_view piece = std::string_view(bytes).substr(at, length);
    check.Feed(piece);
    at += piece.size();
  }
  check.Feed(std::string_view(bytes).substr(at));
  FUZZ_CHECK(check.Valid() == valid, "Utf8Check in pieces" + about);

  const QString shown = nudax::ToDisplay(bytes);
  FUZZ_CHECK(shown.size() == (valid ? Utf16Length(bytes) : static_cast<qsizetype>(bytes.size())),
             "the shown length" + about);
  const nudax::Encoding encoding = valid ? nudax::Encoding::Utf8 : nudax::Encoding::Latin1;
  FUZZ_CHECK(nudax::EncodingOfBytes(bytes) == encoding, "EncodingOfBytes" + about);
  std::string back;
  FUZZ_CHECK(nudax::EncodeText(shown, encoding, &back) && back == bytes, "shown and back" + about);
  const QString latin1 = nudax::DecodeText(bytes, nudax::Encoding::Latin1);
  FUZZ_CHECK(latin1 == QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())), "Latin-1" + about);
  FUZZ_CHECK(nudax::EncodeText(latin1, nudax::Encoding::Latin1, &back) && back == bytes, "Latin-1 and back" + about);

  // The same bytes read as UTF-16, lone surrogates and all, as typed or pasted text.
  QString typed;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    typed += QChar(
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8));
  std::string asUtf8;
  FUZZ_CHECK(nudax::EncodeText(typed, nudax::Encoding::Utf8, &asUtf8), "typed text in a UTF-8 text is refused");
  FUZZ_CHECK(nudax::fuzz::WellFormed(asUtf8), "typed text in a UTF-8 text gives \"" + Escaped(asUtf8) + "\"");
  bool allLatin1 = true;
  for (QChar ch : typed) allLatin1 = allLatin1 && ch.unicode() <= 0xFF;
  std::string asLatin1 = "left over";
  const bool held = nudax::EncodeText(typed, nudax::Encoding::Latin1, &asLatin1);
  FUZZ_CHECK(held == allLatin1, "typed text in a Latin-1 text: refused exactly when it holds a character past U+00FF");
  if (held) {
    FUZZ_CHECK(asLatin1.size() == static_cast<std::size_t>(typed.size()), "typed text in a Latin-1 text: its length");
    for (qsizetype i = 0; i < typed.size(); ++i)
      FUZZ_CHECK(static_cast<unsigned char>(asLatin1[static_cast<std::size_t>(i)]) == typed[i].unicode(),
                 "typed text in a Latin-1 text: byte " + std::to_string(i));
  } else {
    FUZZ_CHECK(asLatin1.empty(), "a refused text leaves no bytes");
  }
  return 0;
}
