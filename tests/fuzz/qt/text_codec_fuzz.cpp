// Bytes to display text and back: the UTF-8 check equals the table of well-formed sequences,
// whole or fed in pieces cut anywhere; a UTF-8 text and a Latin-1 text come back byte for byte;
// whatever the user types or pastes becomes valid UTF-8 in a UTF-8 text and one byte a character
// in a Latin-1 text.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/NaiveUtf8.h"
#include "app/qt/TextCodec.h"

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
  FUZZ_CHECK(nudax::FromDisplay(shown, valid) == bytes, "shown and back" + about);
  FUZZ_CHECK(
      nudax::FromDisplay(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())), false) == bytes,
      "Latin-1 and back" + about);

  // The same bytes read as UTF-16, lone surrogates and all, as typed or pasted text.
  QString typed;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    typed += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         static_cast<unsigned char>(bytes[i + 1]) << 8));
  const std::string asUtf8 = nudax::FromDisplay(typed, true);
  FUZZ_CHECK(nudax::fuzz::WellFormed(asUtf8), "typed text in a UTF-8 text gives \"" + Escaped(asUtf8) + "\"");
  FUZZ_CHECK(nudax::FromDisplay(typed, false).size() == static_cast<std::size_t>(typed.size()),
             "typed text in a Latin-1 text");
  return 0;
}
