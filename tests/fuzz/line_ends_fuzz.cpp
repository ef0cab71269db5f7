// Line ends of whole texts and of streams: each conversion equals a byte-by-byte one, Unix to
// Dos and back gives the text again, and a stream converted in pieces of any size comes out as
// the whole text converted at once, through the block functions and through real files.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "filetools/LineEnds.h"

namespace {

using nudax::fuzz::Escaped;

std::string NaiveWithoutCr(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

std::string NaiveWithCrLf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool NaiveHasCrLf(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') return true;
  return false;
}

// A file in memory holding bytes, read from its start.
// Runs a stream conversion of `text` in blocks of blockSize, the reader handing out at most
// `readSize` bytes a call as a file may.
nudax::StreamOutcome Stream(const std::string& text, nudax::Direction direction, std::size_t blockSize,
                            std::size_t readSize, std::string& out) {
  std::size_t at = 0;
  return nudax::ConvertStream(
      [&](char* to, std::size_t n) {
        const std::size_t k = std::min({n, readSize, text.size() - at});
        std::memcpy(to, text.data() + at, k);
        at += k;
        return k;
      },
      [&](std::string_view bytes) { out.append(bytes); }, direction, blockSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::size_t blockSize = in.ConsumeIntegralInRange<std::size_t>(1, 64);
  std::vector<std::size_t> pieces;  // the lengths of the pieces the text arrives in; the rest in one
  for (int k = in.ConsumeIntegralInRange<int>(0, 16); k > 0; --k)
    pieces.push_back(in.ConsumeIntegralInRange<std::size_t>(0, 32));
  const std::string text = in.ConsumeRemainingBytesAsString();
  const std::string about = " of \"" + Escaped(text) + "\"";

  // Whole texts.
  const bool hasCrLf = NaiveHasCrLf(text);
  FUZZ_CHECK(nudax::HasCrLf(text) == hasCrLf, "HasCrLf" + about);
  const std::string unixText = nudax::WithoutCr(text);
  FUZZ_CHECK(unixText == NaiveWithoutCr(text), "WithoutCr" + about);
  const std::string dosText = nudax::WithCrLf(unixText);
  FUZZ_CHECK(dosText == NaiveWithCrLf(unixText), "WithCrLf" + about);
  FUZZ_CHECK(nudax::WithoutCr(dosText) == unixText, "Unix to Dos and back" + about);
  if (!hasCrLf) FUZZ_CHECK(nudax::WithCrLf(text) == NaiveWithCrLf(text), "WithCrLf" + about);

  // The block functions over the pieces (empty ones too), carrying the byte before each piece.
  std::vector<std::string> split;
  std::size_t at = 0;
  for (std::size_t length : pieces) {
    split.push_back(text.substr(at, length));
    at += split.back().size();
  }
  split.push_back(text.substr(at));
  std::string dropped, added;
  char prev = 0;
  bool alreadyDos = false;
  at = 0;
  for (std::string& piece : split) {
    const std::size_t n = piece.size();
    if (!alreadyDos) {
      std::string out(2 * n, '\0');
      const std::size_t m = nudax::AddCarriageReturns(piece.data(), n, out.data(), prev);
      if (m == nudax::kAlreadyDos) {
        // Only at the piece that holds the LF of the text's first CR LF.
        const std::size_t lf = text.find("\r\n") + 1;
        FUZZ_CHECK(hasCrLf && at <= lf && lf < at + n, "AlreadyDos at the piece from " + std::to_string(at) + about);
        alreadyDos = true;
      } else {
        FUZZ_CHECK(m <= 2 * n, "AddCarriageReturns wrote past its room");
        added.append(out, 0, m);
      }
    }
    // In place, as a file conversion does it.
    dropped.append(piece, 0, nudax::DropCarriageReturns(piece.data(), n, piece.data()));
    at += n;
  }
  FUZZ_CHECK(dropped == unixText, "Dos to Unix in pieces" + about);
  FUZZ_CHECK(alreadyDos == hasCrLf, "AlreadyDos in pieces" + about);
  if (!hasCrLf) FUZZ_CHECK(added == NaiveWithCrLf(text), "Unix to Dos in pieces" + about);

  // Streams, read in blocks of any size and in short reads.
  const std::size_t readSize = blockSize / 2 + 1;
  {
    std::string target;
    const auto outcome = Stream(text, nudax::Direction::DosToUnix, blockSize, readSize, target);
    FUZZ_CHECK(outcome == nudax::StreamOutcome::Converted && target == unixText,
               "a Dos to Unix stream in blocks of " + std::to_string(blockSize) + about);
  }
  {
    std::string target;
    const auto outcome = Stream(text, nudax::Direction::UnixToDos, blockSize, readSize, target);
    FUZZ_CHECK((outcome == nudax::StreamOutcome::AlreadyDos) == hasCrLf,
               "a Unix to Dos stream's outcome in blocks of " + std::to_string(blockSize) + about);
    if (!hasCrLf)
      FUZZ_CHECK(target == NaiveWithCrLf(text),
                 "a Unix to Dos stream in blocks of " + std::to_string(blockSize) + about);
  }
  return 0;
}
