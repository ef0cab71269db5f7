// Where each line of a text starts: CR LF, a lone LF and a lone CR each end a line. The starts are
// kept in blocks of offsets from the block's first start, with running sums of the blocks' bytes
// and lines, so a lookup costs O(log n) and an edit touches only the blocks it overlaps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/buffer/BlockSums.h"
#include "text/buffer/GapBuffer.h"

namespace nudax {

class LineIndex {
 public:
  explicit LineIndex(const GapBuffer* text);

  // Indexes the whole text, in parallel blocks on a large one.
  void Build();

  // The lines an edit replaced: old lines [first, first + oldLines) are now lines
  // [first, first + newLines), which start at starts[0..newLines) (and starts[newLines] is the
  // start of the line after them, or the text's length).
  struct LinesChanged {
    Pos first = 0;
    Pos oldLines = 0;
    Pos newLines = 0;
    std::vector<Pos> starts;
  };

 private:
  using Offset = std::uint16_t;
  struct Block {
    std::vector<Offset> offsets;  // of each line start from the first one
  };

 public:
  // Follows an edit already made to the text (the bytes [start, start + removed.size()) were
  // replaced by `inserted` bytes) in two steps, so that one that runs out of memory changes
  // nothing: Prepare may throw and changes nothing but spare room; Commit cannot fail.
  struct Pending {
    LinesChanged changed;
    Pos crLf = 0, loneLf = 0;
    std::size_t first = 0, last = 0;        // the blocks [first, last] go
    std::vector<Block> blocks;              // the blocks that take their place
    std::vector<BlockSums::Counts> counts;  // and their bytes and lines
  };
  Pending Prepare(Pos start, std::string_view removed, Pos inserted);
  void Commit(Pending& pending) noexcept;  // leaves pending.changed as it was
  LinesChanged Update(Pos start, std::string_view removed, Pos inserted) {
    Pending p = Prepare(start, removed, inserted);
    Commit(p);
    return std::move(p.changed);
  }

  Pos LineCount() const { return sums_.Total(kLines); }
  Pos LineStart(Pos line) const;
  Pos LineEnd(Pos line) const;        // before the line's end bytes
  Pos NextLineStart(Pos line) const;  // after them (the text's length for the last line)
  Pos LineOfPos(Pos pos) const;
  // The starts of lines [first, first + count), and after them the start of the line that follows
  // (the text's length after the last line): count + 1 values.
  void CopyStarts(Pos first, Pos count, std::vector<Pos>* out) const;
  bool HasCrLf() const { return crLf_ > 0; }
  bool HasLoneLf() const { return loneLf_ > 0; }
  // Every line but the last ends in a CR LF, a lone LF or a lone CR.
  bool HasLoneCr() const { return LineCount() - 1 > crLf_ + loneLf_; }

  // Bytes of memory the index holds.
  std::size_t MemoryBytes() const;

 private:
  // A block's counts: its bytes, from its first start to the next block's, and its lines.
  enum Measure : std::size_t { kBytes, kLines };

  // Splits ascending starts into blocks; `end` is where the last block's bytes end.
  void AppendBlocks(const std::vector<Pos>& starts, Pos end, std::vector<Block>* blocks,
                    std::vector<BlockSums::Counts>* counts) const;
  std::size_t BlockOfLine(Pos line, Pos* firstLine, Pos* firstByte) const;
  bool IsLineStart(Pos p) const;

  const GapBuffer* text_;
  std::vector<Block> blocks_;
  BlockSums sums_;
  Pos crLf_ = 0;
  Pos loneLf_ = 0;
};

// CR LF pairs and LF bytes not preceded by CR in `bytes`; `hasPrev` says bytes[0] stands for the
// byte before the range, so that it counts only as the CR of a pair.
void CountLineEnds(std::string_view bytes, bool hasPrev, Pos* crLf, Pos* loneLf);

}  // namespace nudax
