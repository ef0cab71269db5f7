// The visual rows of a text wrapped at a width in cells.
#include "text/layout/WrapLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include "text/ParallelFor.h"
#include "text/layout/LineCheckpoints.h"
#include "text/layout/RowEnd.h"

namespace nudax {
namespace {

// A line's row count in one byte; a line of more rows keeps them with its checkpoints.
using RowByte = std::uint8_t;
constexpr RowByte kLong = 0xFF;  // the row count is in the line's checkpoints
constexpr std::size_t kBlockLines = 1024;
constexpr std::size_t kTargetLines = 768;
// A width change reads the bytes of every line that does not fit; past a few threads they only
// wait for memory in each other's way, which costs processor time and gains little.
constexpr std::size_t kWidthThreads = 4;

}  // namespace

struct WrapLayout::LongLine : LineCheckpoints {};

struct WrapLayout::Entry {
  RowByte rows = 1;
  std::unique_ptr<LongLine> longLine;
  Pos Rows() const { return rows == kLong ? longLine->rows : rows; }
};

// One byte a line; the checkpoints only for the long lines of a block.
struct WrapLayout::Block {
  std::vector<RowByte> rows;
  std::vector<std::unique_ptr<LongLine>> longs;  // empty, or one for each line
  Pos rowSum = 0;
  // What a width change may skip measuring: the bytes of the block's longest line and whether
  // the block holds a TAB, as its last full wrap found them; -1 when unknown (after an edit).
  Pos longest = -1;
  bool noTab = false;
  bool plain = false;  // nothing but ASCII without a TAB

  std::size_t size() const { return rows.size(); }
  Pos Rows(std::size_t i) const { return rows[i] == kLong ? longs[i]->rows : rows[i]; }
  const LongLine* Long(std::size_t i) const { return rows[i] == kLong ? longs[i].get() : nullptr; }
};

// An edit made ready: either the checkpoints of one long line anew, or blocks of lines in place of
// the blocks [first, last], into which the commit moves the long lines kept from them.
struct WrapLayout::Pending {
  bool inLine = false;
  std::size_t block = 0, index = 0;  // the long line: its block and its place there
  LineCheckpoints line;

  std::size_t first = 0, last = 0;
  Pos firstLine = 0;                   // of block `first`
  Pos changedFirst = 0, oldCount = 0;  // the lines the fresh ones replace
  std::size_t freshCount = 0;
  std::vector<Block> blocks;
  std::vector<BlockSums::Counts> counts;  // their lines and rows
};

void WrapLayout::PendingDeleter::operator()(Pending* p) const noexcept { delete p; }

WrapLayout::WrapLayout(const GapBuffer* text, const LineIndex* lines, WrapRule rule)
    : text_(text), lines_(lines), rule_(rule) {
  Rebuild(rule.width, rule.encoding);
}

WrapLayout::~WrapLayout() = default;

Pos WrapLayout::ContentEnd(Pos start, Pos next) const {
  Pos end = next;
  if (end > start && text_->At(end - 1) == '\n') --end;
  if (end > start && text_->At(end - 1) == '\r') --end;
  return end;
}

void WrapLayout::WrapLine(Pos start, Pos end, Entry* out, const unsigned char* flat, bool noTab, bool plain) const {
  const ByteView v = text_->View();
  const bool utf8 = rule_.encoding == Encoding::Utf8;
  out->longLine.reset();
  // Checkpoints are collected as the rows go; a line that needs none keeps only its row count.
  Pos rows = 0, chars = 0, rowChars = 0;
  Pos s = start;
  std::unique_ptr<LongLine> line;
  Pos lastRow = 0, lastPos = 0;
  do {
    s = flat ? RowEndFlat(Flat{flat}, s, end, rule_.width, utf8, noTab, plain, &rowChars)
             : WrapRowEnd(v, s, end, rule_.width, rule_.encoding, &rowChars);
    ++rows;
    chars += rowChars;
    if (s < end && rows - lastRow >= rule_.checkpointRows && s - start - lastPos >= rule_.checkpointBytes) {
      if (!line) {
        line = std::make_unique<LongLine>();
        line->cpRow.push_back(0);
        line->cpPos.push_back(0);
        line->cpChars.push_back(0);
      }
      line->cpRow.push_back(rows);
      line->cpPos.push_back(s - start);
      line->cpChars.push_back(chars);
      lastRow = rows;
      lastPos = s - start;
    }
  } while (s < end);
  if (!line && end - start <= rule_.longLine && rows < kLong) {
    out->rows = RowByte(rows);
    return;
  }
  if (!line) {
    line = std::make_unique<LongLine>();
    line->cpRow.push_back(0);
    line->cpPos.push_back(0);
    line->cpChars.push_back(0);
  }
  line->rows = rows;
  line->plain.assign(line->cpPos.size(), LongLine::kUnknown);
  out->rows = kLong;
  out->longLine = std::move(line);
}

void WrapLayout::WrapBlock(const Pos* starts, std::size_t count, Block* out) const {
  const bool known = out->longest >= 0;
  out->rows.assign(count, 1);
  out->longs.clear();
  Pos rowSum = 0;
  const ByteView v = text_->View();
  const Pos from = starts[0], to = starts[count];
  // The bytes of the block on one side of the gap (after a load, every block): read directly, and
  // one pass over them all tells which lines need measuring at all.
  const unsigned char* flat = to <= v.loLen ? v.lo : from >= v.loLen ? v.hi : nullptr;
  // What the block's last full wrap found still holds when only the width changed.
  const bool plain = flat && (known ? out->plain : PlainAsciiRange(flat + from, to - from));
  const bool noTab = plain || (flat && (known ? out->noTab : !std::memchr(flat + from, '\t', std::size_t(to - from))));
  // Without a TAB every byte is at most one cell, so a line no longer than the width is one row.
  const Pos fits = noTab ? std::min<Pos>(rule_.width, rule_.longLine) : -1;
  // A plain line shorter than this is wrapped here, row by row, without the general path.
  const Pos plainShort = plain ? std::min({rule_.checkpointBytes, Pos(kLong), rule_.longLine + 1}) : 0;
  // Lines that do not fit are read byte by byte: bring the block's bytes near first.
#if defined(__GNUC__)
  if (known && flat)
    for (Pos p = from; p < to; p += 64) __builtin_prefetch(flat + p);
#endif
  Pos longest = 0;
  Entry e;
  for (std::size_t i = 0; i < count; ++i) {
    const Pos s = starts[i];
    Pos end = starts[i + 1];
    if (flat) {
      if (end > s && flat[end - 1] == '\n') --end;
      if (end > s && flat[end - 1] == '\r') --end;
    } else {
      end = ContentEnd(s, end);
    }
    longest = std::max(longest, end - s);
    if (end - s <= fits) {
      ++rowSum;
      continue;
    }
    if (end - s < plainShort) {
      // Too short for a checkpoint or for a count that does not fit a byte: counted here.
      Pos rows = 0;
      for (Pos q = s; q < end; ++rows) q = end - q <= rule_.width ? end : PlainRowEnd(flat, q, end, rule_.width);
      out->rows[i] = RowByte(rows);
      rowSum += rows;
      continue;
    }
    WrapLine(s, end, &e, flat, noTab, plain);
    out->rows[i] = e.rows;
    if (e.rows == kLong) {
      rowSum += e.longLine->rows;
      if (out->longs.empty()) out->longs.resize(count);
      out->longs[i] = std::move(e.longLine);
    } else {
      rowSum += e.rows;
    }
  }
  out->rowSum = rowSum;
  out->longest = flat ? longest : -1;
  out->noTab = noTab;
  out->plain = plain;
}

namespace {

template <typename Blocks>
std::vector<BlockSums::Counts> CountsOf(const Blocks& blocks) {
  std::vector<BlockSums::Counts> counts(blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) counts[i] = {Pos(blocks[i].size()), blocks[i].rowSum};
  return counts;
}

}  // namespace

void WrapLayout::ForBlocks(const std::function<void(std::size_t, std::size_t)>& work, std::size_t blockCount,
                           const std::function<std::size_t(Pos)>& blockOfLine, std::size_t maxThreads) const {
  const std::size_t threads = std::clamp<std::size_t>(std::size_t(text_->Length() >> 20), 1,
                                                      std::min<std::size_t>(maxThreads, HardwareThreads()));
  if (threads <= 1 || blockCount < 2) {
    work(0, blockCount);
    return;
  }
  // Pieces of about equal bytes, not equal lines, so one long line does not hold up the rest.
  std::vector<std::size_t> cuts{0};
  const Pos total = text_->Length();
  for (std::size_t t = 1; t < threads; ++t) {
    const std::size_t b = blockOfLine(lines_->LineOfPos(total * Pos(t) / Pos(threads)));
    if (b > cuts.back() && b < blockCount) cuts.push_back(b);
  }
  cuts.push_back(blockCount);
  ParallelFor(cuts.size() - 1, [&](std::size_t i) { work(cuts[i], cuts[i + 1]); });
}

void WrapLayout::Rebuild(int width, Encoding encoding) {
  const int oldWidth = rule_.width;
  const Encoding oldEncoding = rule_.encoding;
  rule_.width = std::max(1, width);
  rule_.encoding = encoding;
  const Pos lineCount = lines_->LineCount();
  const std::size_t blockCount = std::size_t((lineCount + Pos(kTargetLines) - 1) / Pos(kTargetLines));
  // New blocks, put in place once all are made.
  try {
    std::vector<Block> fresh(blockCount);
    ForBlocks(
        [&](std::size_t from, std::size_t to) {
          std::vector<Pos> starts;
          for (std::size_t b = from; b < to; ++b) {
            const Pos first = Pos(b * kTargetLines);
            const Pos count = std::min<Pos>(Pos(kTargetLines), lineCount - first);
            lines_->CopyStarts(first, count, &starts);
            WrapBlock(starts.data(), std::size_t(count), &fresh[b]);
          }
        },
        blockCount, [](Pos line) { return std::size_t(line / Pos(kTargetLines)); }, SIZE_MAX);
    BlockSums sums(CountsOf(fresh));
    blocks_.swap(fresh);
    sums_ = std::move(sums);
    ForgetEarlierWidth();
  } catch (...) {
    rule_.width = oldWidth;
    rule_.encoding = oldEncoding;
    throw;
  }
}

void WrapLayout::SetWidth(int width) {
  width = std::max(1, width);
  if (width == rule_.width) return;
  const int oldWidth = rule_.width;
  if (width == earlierWidth_) {
    blocks_.swap(earlier_);
    std::swap(rule_.width, earlierWidth_);
    sums_.Reset(kRows, [&](std::size_t b) { return blocks_[b].rowSum; });
    return;
  }
  rule_.width = width;
  // The lines stay as they are, and so do the blocks: a block whose lines all fit the new width is
  // one row a line without reading its bytes. New blocks, put in place once all are made.
  const Pos fits = std::min<Pos>(rule_.width, rule_.longLine);
  try {
    std::vector<Block> fresh(blocks_.size());
    ForBlocks(
        [&](std::size_t from, std::size_t to) {
          std::vector<Pos> starts;
          for (std::size_t b = from; b < to; ++b) {
            const Block& block = blocks_[b];
            Block& out = fresh[b];
            const std::size_t count = block.size();
            out.longest = block.longest;
            out.noTab = block.noTab;
            out.plain = block.plain;
            if (block.longest >= 0 && block.noTab && block.longest <= fits) {
              out.rows.assign(count, 1);
              out.rowSum = Pos(count);
              continue;
            }
            lines_->CopyStarts(sums_.Before(b, kLines), Pos(count), &starts);
            WrapBlock(starts.data(), count, &out);
          }
        },
        blocks_.size(), [&](Pos line) { return sums_.CountAtMost(kLines, line, nullptr); }, kWidthThreads);
    blocks_.swap(fresh);
    earlier_.swap(fresh);
    earlierWidth_ = oldWidth;
  } catch (...) {
    rule_.width = oldWidth;
    throw;
  }
  sums_.Reset(kRows, [&](std::size_t b) { return blocks_[b].rowSum; });
}

std::size_t WrapLayout::BlockOfLine(Pos line, Pos* firstLine, Pos* firstRow) const {
  const std::size_t b = sums_.BlockAt(kLines, line, firstLine);
  if (firstRow) *firstRow = sums_.Before(b, kRows);
  return b;
}

// Calls fn(m, b, i) for each line m of the blocks [p.first, p.last] as the edit leaves them: the
// old line i of block b, or (b == SIZE_MAX) the fresh line i in place of the old changed ones.
template <typename Fn>
void WrapLayout::ForMerged(const Pending& p, Fn fn) const {
  std::size_t m = 0;
  Pos line = p.firstLine;
  for (std::size_t b = p.first; b <= p.last; ++b) {
    for (std::size_t i = 0; i < blocks_[b].size(); ++i, ++line) {
      if (line == p.changedFirst)
        for (std::size_t f = 0; f < p.freshCount; ++f) fn(m++, SIZE_MAX, f);
      if (line >= p.changedFirst && line < p.changedFirst + p.oldCount) continue;
      fn(m++, b, i);
    }
  }
}

void WrapLayout::PrepareEntries(Pos first, Pos oldCount, std::vector<Entry>* fresh, Pending* p) {
  Pos b0First;
  const std::size_t b0 = BlockOfLine(first, &b0First, nullptr);
  // The blocks holding lines [first, first + oldCount); a small block after them joins in.
  std::size_t b1 = b0;
  Pos b1End = b0First + Pos(blocks_[b0].size());
  while (b1End < first + oldCount && b1 + 1 < blocks_.size()) {
    ++b1;
    b1End += Pos(blocks_[b1].size());
  }
  const Pos total = b1End - b0First - oldCount + Pos(fresh->size());
  if (total < Pos(kTargetLines / 4) && b1 + 1 < blocks_.size()) ++b1;
  p->first = b0;
  p->last = b1;
  p->firstLine = b0First;
  p->changedFirst = first;
  p->oldCount = oldCount;
  p->freshCount = fresh->size();
  std::size_t all = 0;
  for (std::size_t b = b0; b <= b1; ++b) all += blocks_[b].size();
  const std::size_t merged = all - std::size_t(oldCount) + fresh->size();
  const std::size_t pieces = merged <= kBlockLines ? 1 : (merged + kTargetLines - 1) / kTargetLines;

  // The new blocks' row counts now; the old long lines go into them on commit, the fresh ones now.
  p->blocks.resize(pieces);
  std::size_t k = 0, pieceStart = 0, pieceEnd = merged / pieces;
  for (Block& block : p->blocks) block.rows.reserve(merged / pieces + 1);
  ForMerged(*p, [&](std::size_t m, std::size_t b, std::size_t i) {
    while (m >= pieceEnd) {
      ++k;
      pieceStart = pieceEnd;
      pieceEnd = merged * (k + 1) / pieces;
    }
    Block& block = p->blocks[k];
    const RowByte rows = b == SIZE_MAX ? (*fresh)[i].rows : blocks_[b].rows[i];
    block.rows.push_back(rows);
    block.rowSum += b == SIZE_MAX ? (*fresh)[i].Rows() : blocks_[b].Rows(i);
    if (rows != kLong) return;
    if (block.longs.empty()) block.longs.resize(pieceEnd - pieceStart);
    if (b == SIZE_MAX) block.longs[m - pieceStart] = std::move((*fresh)[i].longLine);
  });
  p->counts = CountsOf(p->blocks);
  if (pieces != b1 - b0 + 1) {
    const std::size_t n = blocks_.size() - (b1 - b0 + 1) + pieces;
    EnsureRoom(blocks_, n);
    sums_.Reserve(n);
  }
}

bool WrapLayout::PrepareLongLine(const LineIndex::LinesChanged& changed, Pos start, Pos removed, Pos inserted,
                                 Pending* out) {
  Pos firstLine;
  const std::size_t b = BlockOfLine(changed.first, &firstLine, nullptr);
  const std::size_t index = std::size_t(changed.first - firstLine);
  if (blocks_[b].rows[index] != kLong) return false;
  const Pos lineStart = changed.starts[0];
  const Pos lineEnd = ContentEnd(lineStart, changed.starts[1]);
  const LineEdit edit{start - lineStart, removed, inserted};
  if (edit.OldEnd() > lineEnd - lineStart - edit.Delta()) return false;  // past the line's bytes
  out->line = RewrapAfterEdit(*blocks_[b].longs[index], text_->View(), lineStart, lineEnd, edit, rule_);
  out->inLine = true;
  out->block = b;
  out->index = index;
  return true;
}

WrapLayout::PendingEdit WrapLayout::Prepare(const LineIndex::LinesChanged& changed, Pos start, Pos removed,
                                            Pos inserted) {
  PendingEdit p(new Pending);
  if (changed.oldLines == 1 && changed.newLines == 1 && PrepareLongLine(changed, start, removed, inserted, p.get()))
    return p;
  const std::vector<Pos>& starts = changed.starts;
  std::vector<Entry> fresh(static_cast<std::size_t>(changed.newLines));
  for (Pos i = 0; i < changed.newLines; ++i)
    WrapLine(starts[std::size_t(i)], ContentEnd(starts[std::size_t(i)], starts[std::size_t(i) + 1]),
             &fresh[std::size_t(i)]);
  PrepareEntries(changed.first, changed.oldLines, &fresh, p.get());
  return p;
}

void WrapLayout::ForgetEarlierWidth() noexcept {
  std::vector<Block>().swap(earlier_);
  earlierWidth_ = 0;
}

void WrapLayout::Commit(PendingEdit edit) noexcept {
  Pending& p = *edit;
  ForgetEarlierWidth();
  if (p.inLine) {
    Block& block = blocks_[p.block];
    LineCheckpoints& line = *block.longs[p.index];
    block.longest = -1;
    const Pos change = p.line.rows - line.rows;
    line = std::move(p.line);
    block.rowSum += change;
    sums_.Add(p.block, kRows, change);
    return;
  }
  // The long lines kept move into the new blocks, which take the old ones' place.
  std::size_t k = 0, pieceStart = 0;
  ForMerged(p, [&](std::size_t m, std::size_t b, std::size_t i) {
    while (m >= pieceStart + p.blocks[k].size()) pieceStart += p.blocks[k++].size();
    if (b != SIZE_MAX && blocks_[b].rows[i] == kLong)
      p.blocks[k].longs[m - pieceStart] = std::move(blocks_[b].longs[i]);
  });
  sums_.Replace(p.first, p.last, p.counts.data(), p.counts.size());
  if (p.blocks.size() == p.last - p.first + 1) {
    for (std::size_t i = 0; i < p.blocks.size(); ++i) blocks_[p.first + i] = std::move(p.blocks[i]);
    return;
  }
  // Into the room Prepare made: moving blocks allocates nothing.
  blocks_.erase(blocks_.begin() + Pos(p.first), blocks_.begin() + Pos(p.last) + 1);
  blocks_.insert(blocks_.begin() + Pos(p.first), std::make_move_iterator(p.blocks.begin()),
                 std::make_move_iterator(p.blocks.end()));
}

Pos WrapLayout::FirstRowOfLine(Pos line) const {
  Pos firstLine, firstRow;
  const std::size_t b = BlockOfLine(line, &firstLine, &firstRow);
  const Block& block = blocks_[b];
  for (std::size_t i = 0; i < std::size_t(line - firstLine); ++i) firstRow += block.Rows(i);
  return firstRow;
}

Pos WrapLayout::RowsOfLine(Pos line) const {
  Pos firstLine;
  const std::size_t b = BlockOfLine(line, &firstLine, nullptr);
  return blocks_[b].Rows(std::size_t(line - firstLine));
}

void WrapLayout::RowOfLine(const LongLine* longLine, Pos start, Pos end, Pos part, Pos* rowStart, Pos* rowEnd) const {
  const ByteView v = text_->View();
  Pos row = 0;
  Pos s = start;
  if (longLine) {
    const LongLine& L = *longLine;
    const std::size_t j = std::size_t(std::upper_bound(L.cpRow.begin(), L.cpRow.end(), part) - L.cpRow.begin()) - 1;
    row = L.cpRow[j];
    s = start + L.cpPos[j];
  }
  Pos next = WrapRowEnd(v, s, end, rule_.width, rule_.encoding);
  while (row < part && next < end) {
    s = next;
    next = WrapRowEnd(v, s, end, rule_.width, rule_.encoding);
    ++row;
  }
  *rowStart = s;
  *rowEnd = next;
}

Row WrapLayout::RowAt(Pos row) const {
  row = std::clamp<Pos>(row, 0, RowCount() - 1);
  Pos firstRow;
  const std::size_t b = sums_.BlockAt(kRows, row, &firstRow);
  const Block& block = blocks_[b];
  std::size_t i = 0;
  while (i + 1 < block.size() && firstRow + block.Rows(i) <= row) firstRow += block.Rows(i++);
  const Pos line = sums_.Before(b, kLines) + Pos(i);
  const Pos part = row - firstRow;
  const Pos ls = lines_->LineStart(line);
  const Pos le = lines_->LineEnd(line);
  Row r;
  r.line = line;
  RowOfLine(block.Long(i), ls, le, part, &r.start, &r.end);
  r.lastOfLine = part + 1 >= block.Rows(i);
  return r;
}

Pos WrapLayout::RowOfPos(Pos pos, bool atEnd) const {
  pos = std::clamp<Pos>(pos, 0, text_->Length());
  const Pos line = lines_->LineOfPos(pos);
  Pos firstLine, firstRow;
  const std::size_t b = BlockOfLine(line, &firstLine, &firstRow);
  const Block& block = blocks_[b];
  const std::size_t idx = std::size_t(line - firstLine);
  for (std::size_t i = 0; i < idx; ++i) firstRow += block.Rows(i);
  const Pos ls = lines_->LineStart(line);
  const Pos le = lines_->LineEnd(line);
  if (pos >= le) return firstRow + block.Rows(idx) - 1;
  const ByteView v = text_->View();
  Pos row = 0;
  Pos s = ls;
  if (const LongLine* longLine = block.Long(idx)) {
    const LongLine& L = *longLine;
    // At a checkpoint's own start the row that ends there is wanted with atEnd.
    const Pos rel = pos - ls;
    std::size_t j = std::size_t(std::upper_bound(L.cpPos.begin(), L.cpPos.end(), rel) - L.cpPos.begin()) - 1;
    if (atEnd && j > 0 && L.cpPos[j] == rel) --j;
    row = L.cpRow[j];
    s = ls + L.cpPos[j];
  }
  while (true) {
    const Pos next = WrapRowEnd(v, s, le, rule_.width, rule_.encoding);
    if (next >= le || pos < next || (atEnd && pos == next)) return firstRow + row;
    s = next;
    ++row;
  }
}

Pos WrapLayout::CheckpointBefore(Pos pos, Pos* chars) const {
  pos = std::clamp<Pos>(pos, 0, text_->Length());
  const Pos line = lines_->LineOfPos(pos);
  const Pos ls = lines_->LineStart(line);
  Pos firstLine;
  const std::size_t b = BlockOfLine(line, &firstLine, nullptr);
  *chars = 0;
  const LongLine* longLine = blocks_[b].Long(std::size_t(line - firstLine));
  if (!longLine || longLine->cpChars.size() != longLine->cpPos.size()) return ls;
  const LongLine& L = *longLine;
  const std::size_t j = std::size_t(std::upper_bound(L.cpPos.begin(), L.cpPos.end(), pos - ls) - L.cpPos.begin()) - 1;
  *chars = L.cpChars[j];
  return ls + L.cpPos[j];
}

std::size_t WrapLayout::MemoryBytes() const {
  std::size_t n = (blocks_.capacity() + earlier_.capacity()) * sizeof(Block) + sums_.MemoryBytes();
  for (const std::vector<Block>* blocks : {&blocks_, &earlier_})
    for (const Block& b : *blocks) {
      n += b.rows.capacity() * sizeof(RowByte) + b.longs.capacity() * sizeof(void*);
      for (const auto& l : b.longs)
        if (l)
          n += sizeof(LongLine) + (l->cpRow.capacity() + l->cpPos.capacity() + l->cpChars.capacity()) * sizeof(Pos) +
               l->plain.capacity();
    }
  return n;
}

}  // namespace nudax
