// Character offsets as the accessibility interface counts them: UTF-16 code units of the text as
// shown. Kept as blocks of bytes with their unit counts and running sums, so either direction
// costs O(log n) and a scan of one block.
#pragma once

#include <string_view>
#include <vector>

#include "text/buffer/BlockSums.h"
#include "text/buffer/GapBuffer.h"

namespace nudax {

// Code units a byte adds when a text is read as UTF-8: a lead byte or an ASCII byte one, a 4-byte
// lead one more (a surrogate pair), a continuation byte none.
inline int Utf16UnitsOfByte(unsigned char b) { return (b & 0xC0) == 0x80 ? 0 : (b >= 0xF0 ? 2 : 1); }

class CharOffsets {
 public:
  explicit CharOffsets(const GapBuffer* text);
  void Build();

  // An edit in two steps, so that one that runs out of memory changes nothing: Prepare reads the
  // text as the edit left it (it may throw, and changes nothing but spare room), Commit puts the
  // result in place without allocating. The bytes [start, start + removed.size()) were replaced by
  // `inserted` bytes.
  struct Pending {
    std::size_t first = 0, last = 0;        // the blocks [first, last] go
    std::vector<BlockSums::Counts> blocks;  // the bytes and units of those that take their place
  };
  Pending Prepare(Pos start, std::string_view removed, Pos inserted);
  void Commit(Pending& pending) noexcept;
  void Update(Pos start, std::string_view removed, Pos inserted) {
    Pending p = Prepare(start, removed, inserted);
    Commit(p);
  }

  // For a valid UTF-8 text: the units before `pos` (a code point boundary), and the start of the
  // code point holding unit `index` (the text's length past the last one).
  Pos UnitsBefore(Pos pos) const;
  Pos PosOfUnit(Pos index) const;
  Pos TotalUnits() const { return sums_.Total(kUnits); }

  std::size_t BlockCount() const { return sums_.size(); }
  std::size_t MemoryBytes() const { return sums_.MemoryBytes(); }

 private:
  enum Measure : std::size_t { kBytes, kUnits };  // a block's counts

  // Appends blocks of about equal bytes for the bytes [from, from + length).
  void Split(Pos from, Pos length, std::vector<BlockSums::Counts>* blocks) const;

  const GapBuffer* text_;
  BlockSums sums_;
};

}  // namespace nudax
