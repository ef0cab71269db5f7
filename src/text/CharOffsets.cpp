// Character offsets in UTF-16 code units, by blocks of bytes with running sums.
#include "text/CharOffsets.h"

#include <algorithm>
#include <cstring>

#include "text/ParallelFor.h"

namespace nudax::text {
namespace {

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
    if (!(w & 0x8080808080808080ull)) {
      units += 8;
      continue;
    }
    // Continuation bytes (10xxxxxx) add nothing, 4-byte leads (11110xxx and up) one more.
    const std::uint64_t cont = w & ~(w << 1) & 0x8080808080808080ull;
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
  if (a < b) units += UnitsOf(v.hi + a, b - a);
  return units;
}

}  // namespace

CharOffsets::CharOffsets(const GapBuffer* text) : text_(text) { Build(); }

void CharOffsets::Split(Pos from, Pos length, std::vector<Pos>* bytes,
                        std::vector<Pos>* units) const {
  const ByteView v = text_->View();
  const Pos pieces = std::max<Pos>(1, (length + kBlockBytes - 1) / kBlockBytes);
  const std::size_t base = bytes->size();
  bytes->resize(base + std::size_t(pieces));
  units->resize(base + std::size_t(pieces));
  auto work = [&](Pos k0, Pos k1) {
    for (Pos k = k0; k < k1; ++k) {
      const Pos a = from + length * k / pieces;
      const Pos b = from + length * (k + 1) / pieces;
      (*bytes)[base + std::size_t(k)] = b - a;
      (*units)[base + std::size_t(k)] = UnitsOf(v, a, b);
    }
  };
  const Pos threads = std::clamp<Pos>(length >> 22, 1, Pos(HardwareThreads()));
  ParallelFor(std::size_t(threads), [&](std::size_t t) {
    work(pieces * Pos(t) / threads, pieces * Pos(t + 1) / threads);
  });
}

void CharOffsets::RebuildSums() {
  byteSums_.Build(bytes_);
  unitSums_.Build(units_);
}

void CharOffsets::Build() {
  bytes_.clear();
  units_.clear();
  Split(0, text_->Length(), &bytes_, &units_);
  RebuildSums();
}

void CharOffsets::Update(Pos start, std::string_view removed, Pos inserted) {
  const Pos removedLen = Pos(removed.size());
  // The blocks the removed bytes touch (the block holding `start` for an insertion) become one.
  Pos firstByte;
  std::size_t b0 = byteSums_.CountAtMost(start, &firstByte);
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
  units += UnitsOf(text_->Substr(start, inserted)) - UnitsOf(removed);
  if (bytes < kMinBlockBytes && b1 + 1 < bytes_.size()) {
    ++b1;
    bytes += bytes_[b1];
    units += units_[b1];
  }
  if (bytes <= kMaxBlockBytes) {
    if (b1 == b0) {
      byteSums_.Add(b0, bytes - bytes_[b0]);
      unitSums_.Add(b0, units - units_[b0]);
      bytes_[b0] = bytes;
      units_[b0] = units;
      return;
    }
    bytes_.erase(bytes_.begin() + Pos(b0) + 1, bytes_.begin() + Pos(b1) + 1);
    units_.erase(units_.begin() + Pos(b0) + 1, units_.begin() + Pos(b1) + 1);
    bytes_[b0] = bytes;
    units_[b0] = units;
    RebuildSums();
    return;
  }
  std::vector<Pos> newBytes, newUnits;
  Split(firstByte, bytes, &newBytes, &newUnits);
  bytes_.erase(bytes_.begin() + Pos(b0), bytes_.begin() + Pos(b1) + 1);
  units_.erase(units_.begin() + Pos(b0), units_.begin() + Pos(b1) + 1);
  bytes_.insert(bytes_.begin() + Pos(b0), newBytes.begin(), newBytes.end());
  units_.insert(units_.begin() + Pos(b0), newUnits.begin(), newUnits.end());
  RebuildSums();
}

Pos CharOffsets::UnitsBefore(Pos pos) const {
  pos = std::clamp<Pos>(pos, 0, text_->Length());
  Pos firstByte;
  const std::size_t b = byteSums_.CountAtMost(pos, &firstByte);
  Pos units = unitSums_.Prefix(b);
  const ByteView v = text_->View();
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
    if (unitsBefore + u > index) return p;
    unitsBefore += u;
  }
  return to;
}

}  // namespace nudax::text
