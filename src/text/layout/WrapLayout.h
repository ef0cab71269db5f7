// The visual rows of a text wrapped at a width in cells. Greedy: a row breaks after a space (a run
// of spaces stays on the row it starts on, even past the width), a word longer than the width
// breaks where it stops fitting, a wide character that does not fit goes to the next row, and no
// row breaks inside a character (text/layout/Cells.h: a letter with its marks, an emoji sequence).
//
// Each line's row count is kept in blocks of lines with running sums, so a row maps to its line
// and back in O(log n). A line of many rows also keeps checkpoints (where some of its rows start,
// every few rows), so finding a row inside it costs a few rows of wrapping, and an edit inside it
// rewraps from the checkpoint before the edit until the breaks meet the old ones again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "text/buffer/BlockSums.h"
#include "text/buffer/GapBuffer.h"
#include "text/buffer/LineIndex.h"
#include "text/buffer/TextTypes.h"
#include "text/layout/LineCheckpoints.h"

namespace nudax {

class WrapLayout {
 public:
  explicit WrapLayout(const GapBuffer* text, const LineIndex* lines, WrapRule rule = {});
  ~WrapLayout();

  // Each of these either completes or throws and leaves the layout as it was.
  // Wraps every line, in parallel on a large text.
  void Rebuild(int width, Encoding encoding);
  // Wraps the same text at another width, in parallel on a large text.
  void SetWidth(int width);

  // After an edit of the bytes [start, start + removed) into `inserted` bytes, which the line
  // index reported as `changed`, in two steps: Prepare wraps the changed lines (it reads the text
  // and `changed`, not the line index, which may not have taken the edit yet; it may throw, and
  // changes nothing the layout shows), Commit puts them in place without allocating.
  struct Pending;
  struct PendingDeleter {
    void operator()(Pending* p) const noexcept;
  };
  using PendingEdit = std::unique_ptr<Pending, PendingDeleter>;
  PendingEdit Prepare(const LineIndex::LinesChanged& changed, Pos start, Pos removed, Pos inserted);
  void Commit(PendingEdit edit) noexcept;
  void Update(const LineIndex::LinesChanged& changed, Pos start, Pos removed, Pos inserted) {
    Commit(Prepare(changed, start, removed, inserted));
  }

  int Width() const { return rule_.width; }
  Encoding encoding() const { return rule_.encoding; }
  Pos RowCount() const { return sums_.Total(kRows); }
  Row RowAt(Pos row) const;
  Pos RowOfPos(Pos pos, bool atEnd) const;
  Pos FirstRowOfLine(Pos line) const;
  Pos RowsOfLine(Pos line) const;
  // The last checkpoint at or before pos in pos's line (the line's start in a line that keeps
  // none), and in `chars` the characters from the line's start to it: where a column is counted on
  // from, so that a column far into a long line costs a few rows.
  Pos CheckpointBefore(Pos pos, Pos* chars) const;

  std::size_t MemoryBytes() const;

 private:
  struct LongLine;
  struct Entry;
  struct Block;
  enum Measure : std::size_t { kLines, kRows };  // a block's counts

  Pos ContentEnd(Pos start, Pos next) const;
  // `flat`: the line's bytes lie on one side of the gap, at flat[start..end); `noTab`: they hold
  // no TAB; `plain`: nothing but ASCII without a TAB.
  void WrapLine(Pos start, Pos end, Entry* out, const unsigned char* flat = nullptr, bool noTab = false,
                bool plain = false) const;
  // Wraps the lines that start at starts[0..count) (starts[count] ends the last) into `out`.
  void WrapBlock(const Pos* starts, std::size_t count, Block* out) const;
  bool PrepareLongLine(const LineIndex::LinesChanged& changed, Pos start, Pos removed, Pos inserted, Pending* out);
  std::size_t BlockOfLine(Pos line, Pos* firstLine, Pos* firstRow) const;
  void PrepareEntries(Pos first, Pos oldCount, std::vector<Entry>* fresh, Pending* out);
  template <typename Fn>
  void ForMerged(const Pending& p, Fn fn) const;
  void ForgetEarlierWidth() noexcept;  // after an edit or a rebuild, which it no longer matches
  // Runs work(from, to) over the blocks [0, blockCount) in pieces of about equal bytes, in
  // parallel on a large text (at most maxThreads); blockOfLine gives the block that holds a line.
  void ForBlocks(const std::function<void(std::size_t, std::size_t)>& work, std::size_t blockCount,
                 const std::function<std::size_t(Pos)>& blockOfLine, std::size_t maxThreads) const;
  // The start of row `part` of the line [start, end), and that row's end.
  void RowOfLine(const LongLine* longLine, Pos start, Pos end, Pos part, Pos* rowStart, Pos* rowEnd) const;

  const GapBuffer* text_;
  const LineIndex* lines_;
  WrapRule rule_;
  std::vector<Block> blocks_;
  // The blocks of the width before, while no edit has come since: a window that goes back to the
  // width it had (a resize and its undoing, maximising and back) is laid out again for nothing.
  std::vector<Block> earlier_;
  int earlierWidth_ = 0;  // 0: none kept
  BlockSums sums_;        // each block's lines and rows
};

}  // namespace nudax
