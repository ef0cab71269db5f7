// Blocks of two counts with the running sums of each.
#include "text/buffer/BlockSums.h"

#include <iterator>
#include <utility>

namespace nudax {
namespace {

// One measure of the counts, as the tree builds from it, without a copy.
struct Column {
  const std::vector<BlockSums::Counts>& counts;
  std::size_t measure;
  std::size_t size() const { return counts.size(); }
  Pos operator[](std::size_t i) const { return counts[i][measure]; }
};

}  // namespace

BlockSums::BlockSums(std::vector<Counts> counts) {
  std::array<Fenwick<Pos>, 2> sums;
  for (std::size_t m = 0; m < sums.size(); ++m) sums[m].Build(Column{counts, m});
  counts_ = std::move(counts);
  sums_ = std::move(sums);
}

std::size_t BlockSums::BlockAt(std::size_t measure, Pos target, Pos* before) const {
  std::size_t b = sums_[measure].CountAtMost(target, before);
  if (b >= counts_.size()) {
    b = counts_.size() - 1;
    if (before) *before = sums_[measure].Prefix(b);
  }
  return b;
}

void BlockSums::Reserve(std::size_t blocks) {
  EnsureRoom(counts_, blocks);
  for (Fenwick<Pos>& tree : sums_) tree.Reserve(blocks);
}

void BlockSums::Replace(std::size_t first, std::size_t last, const Counts* fresh, std::size_t count) noexcept {
  const std::size_t gone = last - first + 1;
  if (count == gone) {
    // As many blocks as before: each sum changes in place.
    for (std::size_t i = 0; i < count; ++i)
      for (std::size_t m = 0; m < sums_.size(); ++m) {
        sums_[m].Add(first + i, fresh[i][m] - counts_[first + i][m]);
        counts_[first + i][m] = fresh[i][m];
      }
    return;
  }
  // Into the room Reserve made; the trees are built anew, in O(n).
  const auto at = counts_.begin() + std::ptrdiff_t(first);
  counts_.erase(at, at + std::ptrdiff_t(gone));
  counts_.insert(counts_.begin() + std::ptrdiff_t(first), fresh, fresh + count);
  for (std::size_t m = 0; m < sums_.size(); ++m) Resum(m);
}

void BlockSums::Add(std::size_t block, std::size_t measure, Pos delta) noexcept {
  counts_[block][measure] += delta;
  sums_[measure].Add(block, delta);
}

void BlockSums::Resum(std::size_t measure) noexcept { sums_[measure].Build(Column{counts_, measure}); }

std::size_t BlockSums::MemoryBytes() const {
  std::size_t n = counts_.capacity() * sizeof(Counts);
  for (const Fenwick<Pos>& tree : sums_) n += tree.MemoryBytes();
  return n;
}

}  // namespace nudax
