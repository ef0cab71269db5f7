// Character offsets in UTF-16 code units, by blocks of bytes with running sums.
#include "text/CharOffsets.h"

#include <algorithm>
#include <cstring>

#include "text/ParallelFor.h"

namespace nudax::text {
namespace {

// Translates between byte positions and UTF-16 unit indexes by cutting the text into blocks of
// about this size and keeping the byte and unit count of each, with running sums over both. A
// lookup finds its block through the sums and walks only that block's bytes. An edit takes two
// calls: Prepare, once the text holds the edit, recounts the touched blocks and does the
// allocating, then Commit stores the result. The two count vectors and their sums must agree block
// for block.
constexpr Pos kBlockBytes = 4096;
// A block may grow to twice the usual size before it is split, so small insertions seldom change
// the number of blocks; at 8193 bytes it becomes three of 2731.
constexpr Pos kMaxBlockBytes = 2 * kBlockBytes;
constexpr Pos kMinBlockBytes = kBlockBytes / 4;

// Units of n contiguous bytes, eight at a time.
Pos UnitsOf(const unsigned char* p, Pos n) {
  Pos units = 0;
  Pos i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    // No top bit set means eight ASCII bytes, one unit each.
    if (!(w & 0x8080808080808080ull)) {
      units += 8;
      continue;
    }
    // Continuation bytes (10xxxxxx) add nothing, 4-byte leads (11110xxx and up) one more.
    const std::uint64_t cont = w & ~(w << 1) & 0x8080808080808080ull;
    // Each shift brings a lower bit of the same byte up to its top bit, and the mask drops the
    // rest, so byte order does not matter. A 4-byte character and four ASCII letters give 8 - 3 +
    // 1 = 6 units.
    const std::uint64_t four = w & (w << 1) & (w << 2) & (w << 3) & 0x8080808080808080ull;
    units += 8 - __builtin_popcountll(cont) + __builtin_popcountll(four);
  }
  for (; i < n; ++i) units += Utf16UnitsOfByte(p[i]);
  return units;
}

Pos UnitsOf(std::string_view s) {
  return UnitsOf(reinterpret_cast<const unsigned char*>(s.data()), Pos(s.size()));
}

// Units of the bytes [a, b) of a view, each side of the gap contiguous.
Pos UnitsOf(const ByteView& v, Pos a, Pos b) {
  Pos units = 0;
  if (a < v.loLen) {
    const Pos e = std::min(b, v.loLen);
    units += UnitsOf(v.lo + a, e - a);
    a = e;
  }
  // The bytes after the gap are addressed by their position in the text, so no gap length is
  // added.
  if (a < b) units += UnitsOf(v.hi + a, b - a);
  return units;
}

}  // namespace

CharOffsets::CharOffsets(const GapBuffer* text) : text_(text) { Build(); }

void CharOffsets::Split(Pos from, Pos length, std::vector<Pos>* bytes,
                        std::vector<Pos>* units) const {
  const ByteView v = text_->View();
  // An empty text still gets one block, of zero bytes, so Prepare has a block to start from.
  const Pos pieces = std::max<Pos>(1, (length + kBlockBytes - 1) / kBlockBytes);
  const std::size_t base = bytes->size();
  bytes->resize(base + std::size_t(pieces));
  units->resize(base + std::size_t(pieces));
  auto work = [&](Pos k0, Pos k1) {
    for (Pos k = k0; k < k1; ++k) {
      // Neighbouring pieces compute their shared edge alike, so they cover the range without
      // holes. An edge may cut a UTF-8 sequence, since its units are counted at the lead byte
      // alone.
      const Pos a = from + length * k / pieces;
      const Pos b = from + length * (k + 1) / pieces;
      (*bytes)[base + std::size_t(k)] = b - a;
      (*units)[base + std::size_t(k)] = UnitsOf(v, a, b);
    }
  };
  // One thread for each full 4 MiB, at least one: 10 MiB asks for two. They write separate
  // elements of vectors already sized, so they need no lock.
  const Pos threads = std::clamp<Pos>(length >> 22, 1, Pos(HardwareThreads()));
  ParallelFor(std::size_t(threads), [&](std::size_t t) {
    work(pieces * Pos(t) / threads, pieces * Pos(t + 1) / threads);
  });
}

void CharOffsets::RebuildSums() {
  byteSums_.Build(bytes_);
  unitSums_.Build(units_);
}

// Everything is built in locals first, so running out of memory leaves the old blocks in place.
void CharOffsets::Build() {
  std::vector<Pos> bytes, units;
  Split(0, text_->Length(), &bytes, &units);
  Fenwick<Pos> byteSums, unitSums;
  byteSums.Build(bytes);
  unitSums.Build(units);
  bytes_ = std::move(bytes);
  units_ = std::move(units);
  byteSums_ = std::move(byteSums);
  unitSums_ = std::move(unitSums);
}

// The text already holds the edit, while the blocks and sums still describe the text before it.
// Nothing in them changes here except their reserved room.
CharOffsets::Pending CharOffsets::Prepare(Pos start, std::string_view removed, Pos inserted) {
  const Pos removedLen = Pos(removed.size());
  // The blocks the removed bytes touch (the block holding `start` for an insertion) become one.
  Pos firstByte;
  std::size_t b0 = byteSums_.CountAtMost(start, &firstByte);
  // With two blocks of 4096, an insertion at 4096 goes into the first. At the end of the text
  // there is no block after the edge to take it.
  if (b0 > 0 && (b0 >= bytes_.size() || firstByte == start)) {
    --b0;  // at a block's edge the edit joins the block before
    firstByte -= bytes_[b0];
  }
  std::size_t b1 = b0;
  Pos end = firstByte + bytes_[b0];
  while (end < start + removedLen && b1 + 1 < bytes_.size()) end += bytes_[++b1];
  Pos bytes = end - firstByte, units = 0;
  for (std::size_t b = b0; b <= b1; ++b) units += units_[b];
  bytes += inserted - removedLen;
  // The removed bytes are gone from the text, so their units come from the caller's copy.
  units += UnitsOf(text_->View(), start, start + inserted) - UnitsOf(removed);
  if (bytes < kMinBlockBytes && b1 + 1 < bytes_.size()) {
    ++b1;
    bytes += bytes_[b1];
    units += units_[b1];
  }
  Pending p;
  p.first = b0;
  p.last = b1;
  if (bytes <= kMaxBlockBytes) {
    p.bytes.assign(1, bytes);
    p.units.assign(1, units);
  } else {
    Split(firstByte, bytes, &p.bytes, &p.units);
  }
  const std::size_t gone = b1 - b0 + 1;
  // With an equal number of blocks Commit overwrites them in place; otherwise the room is made
  // here, because Commit must not throw.
  if (p.bytes.size() != gone) {
    const std::size_t n = bytes_.size() - gone + p.bytes.size();
    EnsureRoom(bytes_, n);
    EnsureRoom(units_, n);
    byteSums_.Reserve(n);
    unitSums_.Reserve(n);
  }
  return p;
}

// Takes what the last Prepare returned, with no other edit between. An equal number of blocks
// costs a few sum updates; any other number rebuilds the sums over all blocks.
void CharOffsets::Commit(Pending& p) noexcept {
  const std::size_t gone = p.last - p.first + 1;
  if (p.bytes.size() == gone) {
    for (std::size_t i = 0; i < gone; ++i) {
      const std::size_t b = p.first + i;
      // The differences need the old counts, so the sums are updated before the counts are
      // overwritten.
      byteSums_.Add(b, p.bytes[i] - bytes_[b]);
      unitSums_.Add(b, p.units[i] - units_[b]);
      bytes_[b] = p.bytes[i];
      units_[b] = p.units[i];
    }
    return;
  }
  // Into the room Prepare made.
  bytes_.erase(bytes_.begin() + Pos(p.first), bytes_.begin() + Pos(p.last) + 1);
  units_.erase(units_.begin() + Pos(p.first), units_.begin() + Pos(p.last) + 1);
  bytes_.insert(bytes_.begin() + Pos(p.first), p.bytes.begin(), p.bytes.end());
  units_.insert(units_.begin() + Pos(p.first), p.units.begin(), p.units.end());
  RebuildSums();
}

Pos CharOffsets::UnitsBefore(Pos pos) const {
  pos = std::clamp<Pos>(pos, 0, text_->Length());
  Pos firstByte;
  const std::size_t b = byteSums_.CountAtMost(pos, &firstByte);
  Pos units = unitSums_.Prefix(b);
  const ByteView v = text_->View();
  // A position inside a sequence has passed its lead byte and so counts the whole character.
  for (Pos p = firstByte; p < pos; ++p) units += Utf16UnitsOfByte(v[p]);
  return units;
}

Pos CharOffsets::PosOfUnit(Pos index) const {
  if (index <= 0) return 0;
  Pos unitsBefore;
  const std::size_t b = unitSums_.CountAtMost(index, &unitsBefore);
  if (b >= bytes_.size()) return text_->Length();
  const ByteView v = text_->View();
  const Pos from = byteSums_.Prefix(b);
  const Pos to = from + bytes_[b];
  for (Pos p = from; p < to; ++p) {
    const int u = Utf16UnitsOfByte(v[p]);
    if (u == 0) continue;
    // An index in the middle of a surrogate pair gives the start of its character: in "a" and a
    // 4-byte character, indexes 1 and 2 both give byte 1.
    if (unitsBefore + u > index) return p;
    unitsBefore += u;
  }
  return to;
}

}  // namespace nudax::text
