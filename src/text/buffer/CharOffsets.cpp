// Character offsets in UTF-16 code units, by blocks of bytes with running sums.
#include "text/buffer/CharOffsets.h"

#include <algorithm>
#include <cstring>

#include "text/ParallelFor.h"

namespace nudax {
namespace {

// Converts between byte positions in a gap buffer and UTF-16 unit offsets, using blocks that store
// their byte and unit counts while the sums give what precedes each one. A lookup finds its block
// through the sums, then walks that block's bytes in the text. An edit takes two steps: Prepare
// must run once the buffer already holds the new bytes but while the sums still describe the old
// text, and Commit then swaps in the blocks it made.
constexpr Pos kBlockBytes = 4096;
constexpr Pos kMaxBlockBytes = 2 * kBlockBytes;
constexpr Pos kMinBlockBytes = kBlockBytes / 4;

// Units of n contiguous bytes, eight at a time.
Pos UnitsOf(const unsigned char* p, Pos n) {
  Pos units = 0;
  Pos i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    // Eight ASCII bytes are eight units.
    if (!(w & 0x8080808080808080ull)) {
      units += 8;
      continue;
    }
    // Continuation bytes (10xxxxxx) add nothing, 4-byte leads (11110xxx and up) one more.
    const std::uint64_t cont = w & ~(w << 1) & 0x8080808080808080ull;
    const std::uint64_t four = w & (w << 1) & (w << 2) & (w << 3) & 0x8080808080808080ull;
    // Two 4-byte characters fill a word with 6 continuation bytes and 2 leads: 8 - 6 + 2 = 4
    // units, two surrogate pairs.
    units += 8 - __builtin_popcountll(cont) + __builtin_popcountll(four);
  }
  for (; i < n; ++i) units += Utf16UnitsOfByte(p[i]);
  return units;
}

Pos UnitsOf(std::string_view s) { return UnitsOf(reinterpret_cast<const unsigned char*>(s.data()), Pos(s.size())); }

// Units of the bytes [a, b) of a view, each side of the gap contiguous.
Pos UnitsOf(const ByteView& v, Pos a, Pos b) {
  Pos units = 0;
  if (a < v.loLen) {
    const Pos e = std::min(b, v.loLen);
    units += UnitsOf(v.lo + a, e - a);
    a = e;
  }
  // The part after the gap is still indexed by text position, as hi is already shifted by the
  // gap's length.
  if (a < b) units += UnitsOf(v.hi + a, b - a);
  return units;
}

}  // namespace

CharOffsets::CharOffsets(const GapBuffer* text) : text_(text) { Build(); }

void CharOffsets::Split(Pos from, Pos length, std::vector<BlockSums::Counts>* blocks) const {
  const ByteView v = text_->View();
  // At least one piece, so even an empty text has a block for Prepare to extend. 10000 bytes make
  // 3 pieces, cut at 3333 and 6666; a cut inside a character does no harm, since units are counted
  // byte by byte.
  const Pos pieces = std::max<Pos>(1, (length + kBlockBytes - 1) / kBlockBytes);
  const std::size_t base = blocks->size();
  blocks->resize(base + std::size_t(pieces));
  auto work = [&](Pos k0, Pos k1) {
    for (Pos k = k0; k < k1; ++k) {
      const Pos a = from + length * k / pieces;
      const Pos b = from + length * (k + 1) / pieces;
      (*blocks)[base + std::size_t(k)] = {b - a, UnitsOf(v, a, b)};
    }
  };
  // One thread per full 4 MiB, each writing its own range of the resized vector, so no lock is
  // needed.
  const Pos threads = std::clamp<Pos>(length >> 22, 1, Pos(HardwareThreads()));
  ParallelFor(std::size_t(threads),
              [&](std::size_t t) { work(pieces * Pos(t) / threads, pieces * Pos(t + 1) / threads); });
}

void CharOffsets::Build() {
  std::vector<BlockSums::Counts> blocks;
  Split(0, text_->Length(), &blocks);
  BlockSums sums(std::move(blocks));
  sums_ = std::move(sums);
}

CharOffsets::Pending CharOffsets::Prepare(Pos start, std::string_view removed, Pos inserted) {
  const Pos removedLen = Pos(removed.size());
  // The blocks the removed bytes touch (the block holding `start` for an insertion) become one.
  Pos firstByte;
  std::size_t b0 = sums_.CountAtMost(kBytes, start, &firstByte);
  if (b0 > 0 && (b0 >= sums_.size() || firstByte == start)) {
    --b0;  // at a block's edge the edit joins the block before
    firstByte -= sums_.Count(b0, kBytes);
  }
  std::size_t b1 = b0;
  Pos end = firstByte + sums_.Count(b0, kBytes);
  while (end < start + removedLen && b1 + 1 < sums_.size()) end += sums_.Count(++b1, kBytes);
  Pos bytes = end - firstByte, units = 0;
  for (std::size_t b = b0; b <= b1; ++b) units += sums_.Count(b, kUnits);
  bytes += inserted - removedLen;
  units += UnitsOf(text_->View(), start, start + inserted) - UnitsOf(removed);
  // A small remainder takes in the next block, so deletions don't leave a trail of tiny blocks.
  if (bytes < kMinBlockBytes && b1 + 1 < sums_.size()) {
    ++b1;
    bytes += sums_.Count(b1, kBytes);
    units += sums_.Count(b1, kUnits);
  }
  Pending p;
  p.first = b0;
  p.last = b1;
  // A block of 8000 bytes that gains 500 passes the 8192 limit and is split into 3.
  if (bytes <= kMaxBlockBytes) {
    p.blocks.assign(1, {bytes, units});
  } else {
    Split(firstByte, bytes, &p.blocks);
  }
  const std::size_t gone = b1 - b0 + 1;
  // The last step that may throw, with the counts still unchanged.
  if (p.blocks.size() != gone) sums_.Reserve(sums_.size() - gone + p.blocks.size());
  return p;
}

void CharOffsets::Commit(Pending& p) noexcept { sums_.Replace(p.first, p.last, p.blocks.data(), p.blocks.size()); }

Pos CharOffsets::UnitsBefore(Pos pos) const {
  pos = std::clamp<Pos>(pos, 0, text_->Length());
  Pos firstByte;
  const std::size_t b = sums_.CountAtMost(kBytes, pos, &firstByte);
  Pos units = sums_.Before(b, kUnits);
  const ByteView v = text_->View();
  // A lead byte carries all its character's units, so a pos inside a character counts that
  // character whole.
  for (Pos p = firstByte; p < pos; ++p) units += Utf16UnitsOfByte(v[p]);
  return units;
}

Pos CharOffsets::PosOfUnit(Pos index) const {
  if (index <= 0) return 0;
  Pos unitsBefore;
  const std::size_t b = sums_.CountAtMost(kUnits, index, &unitsBefore);
  if (b >= sums_.size()) return text_->Length();
  const ByteView v = text_->View();
  const Pos from = sums_.Before(b, kBytes);
  const Pos to = from + sums_.Count(b, kBytes);
  for (Pos p = from; p < to; ++p) {
    const int u = Utf16UnitsOfByte(v[p]);
    if (u == 0) continue;
    // An index between the two halves of a surrogate pair gives the start of its 4-byte character.
    if (unitsBefore + u > index) return p;
    unitsBefore += u;
  }
  return to;
}

}  // namespace nudax
