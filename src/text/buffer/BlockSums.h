// A sequence of blocks, each with two counts (a block's bytes and its lines, its bytes and its
// UTF-16 units, its lines and its rows), and the running sums of each: what comes before a block,
// and which block holds the n-th byte, line or row, in O(log n). The line index, the character
// offsets and the wrap layout keep their blocks' contents; this keeps what the blocks add up to.
//
// An edit replaces a run of blocks in two steps, so that one that runs out of memory changes
// nothing: Reserve makes room (it may throw, and changes nothing the sums show), then Replace puts
// the new counts in without allocating.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "text/buffer/Fenwick.h"
#include "text/buffer/TextTypes.h"

namespace nudax {

class BlockSums {
 public:
  // The two counts of a block, named by each user (kBytes and kLines, kLines and kRows...).
  using Counts = std::array<Pos, 2>;

  BlockSums() = default;
  // Blocks with these counts; built aside, so that one that runs out of memory changes nothing.
  explicit BlockSums(std::vector<Counts> counts);

  std::size_t size() const { return counts_.size(); }
  Pos Count(std::size_t block, std::size_t measure) const { return counts_[block][measure]; }
  // The sum of a measure over the blocks before `block` (block <= size()).
  Pos Before(std::size_t block, std::size_t measure) const { return sums_[measure].Prefix(block); }
  Pos Total(std::size_t measure) const { return sums_[measure].Total(); }

  // The number of leading blocks whose measure adds up to at most `target` (so the block that
  // holds unit `target`, or size() past the total); `before` receives their sum.
  std::size_t CountAtMost(std::size_t measure, Pos target, Pos* before) const {
    return sums_[measure].CountAtMost(target, before);
  }
  // The same, but the last block for a target at or past the total; there must be a block.
  std::size_t BlockAt(std::size_t measure, Pos target, Pos* before) const;

  // Room for `blocks` blocks, so that a Replace that leaves that many allocates nothing.
  void Reserve(std::size_t blocks);
  // The blocks [first, last] become the `count` blocks of `fresh`; allocates nothing when their
  // number stays, or when Reserve made room for the new number.
  void Replace(std::size_t first, std::size_t last, const Counts* fresh, std::size_t count) noexcept;
  void Add(std::size_t block, std::size_t measure, Pos delta) noexcept;
  // One measure of every block anew, countOf(block) giving it; allocates nothing.
  template <typename CountOf>
  void Reset(std::size_t measure, CountOf countOf) noexcept {
    for (std::size_t b = 0; b < counts_.size(); ++b) counts_[b][measure] = countOf(b);
    Resum(measure);
  }

  std::size_t MemoryBytes() const;

 private:
  void Resum(std::size_t measure) noexcept;  // into the room the tree has

  std::vector<Counts> counts_;
  std::array<Fenwick<Pos>, 2> sums_;
};

}  // namespace nudax
