// The word wrap for printing, on a printer that measures one unit a byte: the printed lines are
// the text's lines in order, every byte once, each line of the text cut into pieces that are not
// empty (an empty line prints as one empty line); no piece is wider than the page, save for the
// space a cut leaves at its end, unless it is a single character; and the text is measured a
// bounded number of times over.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "FuzzCheck.h"
#include "NaiveUtf8.h"
#include "printhelp/MeasuringJob.h"
#include "printhelp/PrintWrap.h"

namespace {

using nudax::fuzz::Escaped;

// The lines of a text: a CR LF, a lone CR and a lone LF each end one.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// One character: a byte, or in a UTF-8 text a byte and the continuation bytes after it.
bool SingleCharacter(std::string_view piece, bool utf8) {
  if (piece.size() == 1) return true;
  if (!utf8 || piece.empty()) return false;
  for (std::size_t k = 1; k < piece.size(); ++k)
    if (!IsContinuation(piece[k])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const double width = in.ConsumeIntegralInRange<int>(0, 24);
  const bool utf8 = in.ConsumeBool();
  const std::string text = in.ConsumeRemainingBytesAsString();
  const std::string about = " at width " + std::to_string(static_cast<int>(width)) + (utf8 ? " (UTF-8)" : "") +
                            " of \"" + Escaped(text) + "\"";

  nudax::test_support::PrintRecord record;
  nudax::test_support::MeasuringJob job(record, width);
  nudax::PrintWrapped(text, job, utf8 ? nudax::Encoding::Utf8 : nudax::Encoding::Latin1);
  FUZZ_CHECK(!record.ended, "the wrap ended the job" + about);
  FUZZ_CHECK(record.measured <= 64 * (static_cast<long long>(text.size()) + 1),
             std::to_string(record.measured) + " bytes measured" + about);

  // What was printed, as printed lines; only the last call may hold line ends.
  std::vector<std::string_view> printed;
  for (std::size_t k = 0; k < record.calls.size(); ++k) {
    const std::string& call = record.calls[k];
    if (k + 1 < record.calls.size())
      FUZZ_CHECK(call.find_first_of("\r\n") == std::string::npos,
                 "call " + std::to_string(k) + " \"" + Escaped(call) + "\" holds a line end" + about);
    for (std::string_view line : Lines(call)) printed.push_back(line);
  }
  FUZZ_CHECK(!printed.empty(), "nothing printed" + about);

  const bool wholeCharacters = utf8 && nudax::fuzz::WellFormed(text);
  std::size_t p = 0;
  for (std::string_view line : Lines(text)) {
    if (line.empty()) {
      FUZZ_CHECK(p < printed.size() && printed[p].empty(),
                 "an empty line is not printed as one at printed line " + std::to_string(p) + about);
      ++p;
      continue;
    }
    std::size_t covered = 0;
    while (covered < line.size()) {
      FUZZ_CHECK(p < printed.size(), "the printed lines end early" + about);
      const std::string_view piece = printed[p];
      const auto where = [&] { return "printed line " + std::to_string(p) + " \"" + Escaped(piece) + "\"" + about; };
      FUZZ_CHECK(!piece.empty(), "an empty " + where());
      FUZZ_CHECK(line.substr(covered, piece.size()) == piece, "bytes lost, doubled or moved at " + where());
      if (wholeCharacters) FUZZ_CHECK(!IsContinuation(piece[0]), "a character cut at " + where());
      const std::string_view shown = piece.back() == ' ' ? piece.substr(0, piece.size() - 1) : piece;
      FUZZ_CHECK(job.TextWidth(shown) <= width || SingleCharacter(piece, utf8), "too wide: " + where());
      covered += piece.size();
      ++p;
    }
  }
  FUZZ_CHECK(p == printed.size(), std::to_string(printed.size() - p) + " printed lines too many" + about);
  return 0;
}
