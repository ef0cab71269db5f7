/*
 * Converts line ends by letting memchr jump from one CR or LF to the next and copying the run
 * between them in one go. ConvertStream passes blocks from a reader through these loops to a
 * writer, while WithCrLf and WithoutCr run them once over a whole string. Dropping CRs needs no
 * memory between blocks, but adding them carries the last byte across, so a CR LF split by a block
 * boundary is still noticed. Meeting one ends the conversion with kAlreadyDos, when earlier blocks
 * may already have been written.
 */
#include "filetools/LineEnds.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace nudax {

std::size_t DropCarriageReturns(const char* in, std::size_t n, char* out) {
  const char* p = in;
  const char* const end = in + n;
  char* o = out;
  while (p < end) {
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
    const char* stop = cr ? cr : end;
    const std::size_t run = static_cast<std::size_t>(stop - p);
    // Converting in place, o equals p until the first CR is dropped, so nothing moves; after that
    // the two ranges can overlap, which memcpy does not allow.
    if (o != p) std::memmove(o, p, run);
    o += run;
    p = cr ? cr + 1 : end;
  }
  return static_cast<std::size_t>(o - out);
}

std::size_t AddCarriageReturns(const char* in, std::size_t n, char* out, char& prev) {
  const char* p = in;
  const char* const end = in + n;
  char* o = out;
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!lf) {
      std::memcpy(o, p, static_cast<std::size_t>(end - p));
      o += end - p;
      break;
    }
    // When the LF is the block's first byte, the byte before it came with the previous block:
    // "a\r" followed by "\nb" gives kAlreadyDos.
    const char before = lf > in ? lf[-1] : prev;
    if (before == '\r') return kAlreadyDos;
    std::memcpy(o, p, static_cast<std::size_t>(lf - p));
    o += lf - p;
    *o++ = '\r';
    *o++ = '\n';
    p = lf + 1;
  }
  if (n > 0) prev = in[n - 1];
  return static_cast<std::size_t>(o - out);
}

bool LooksBinary(std::string_view bytes) {
  static constexpr auto kBinary = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 0x20; ++b) t[static_cast<std::size_t>(b)] = true;
    for (int b : {0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x1A, 0x1B}) t[static_cast<std::size_t>(b)] = false;
    return t;
  }();
  for (const char ch : bytes)
    if (kBinary[static_cast<unsigned char>(ch)]) return true;
  return false;
}

bool HasCrLf(std::string_view text) { return text.find("\r\n") != std::string_view::npos; }

std::string WithCrLf(std::string_view text) {
  const auto lfs = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  std::string out;
  // Exact when no CR LF occurs: "a\nb\n" has 4 bytes and 2 LFs, so 6.
  out.resize(text.size() + lfs);
  char prev = 0;
  const std::size_t n = AddCarriageReturns(text.data(), text.size(), out.data(), prev);
  // A CR LF in the text (which the caller rules out) would end the copy: keep the text as it is.
  if (n == kAlreadyDos) return std::string(text);
  out.resize(n);
  return out;
}

std::string WithoutCr(std::string_view text) {
  std::string out;
  out.resize(text.size());
  out.resize(DropCarriageReturns(text.data(), text.size(), out.data()));
  return out;
}

StreamOutcome ConvertStream(const BlockReader& read, const BlockWriter& write, Direction direction,
                            std::size_t blockSize) {
  // With a block size of 0 the reader would be asked for 0 bytes, and its answer of 0 would pass
  // for the end of the input.
  blockSize = std::max<std::size_t>(blockSize, 1);
  auto in = std::make_unique_for_overwrite<char[]>(blockSize);
  // Dos to Unix only shrinks a block, so it converts in place.
  auto out = direction == Direction::UnixToDos ? std::make_unique_for_overwrite<char[]>(2 * blockSize)
                                               : std::unique_ptr<char[]>();
  char prev = 0;
  for (;;) {
    const std::size_t n = read(in.get(), blockSize);
    if (n == 0) return StreamOutcome::Converted;
    if (direction == Direction::DosToUnix) {
      write(std::string_view(in.get(), DropCarriageReturns(in.get(), n, in.get())));
    } else {
      const std::size_t m = AddCarriageReturns(in.get(), n, out.get(), prev);
      if (m == kAlreadyDos) return StreamOutcome::AlreadyDos;
      write(std::string_view(out.get(), m));
    }
  }
}

}  // namespace nudax
