// Where each line of a text starts, in blocks of offsets with running sums.
#include "text/buffer/LineIndex.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "text/ParallelFor.h"

namespace nudax {
namespace {

constexpr std::size_t kBlockLines = 1024;
// A block's starts are kept in two bytes each from its first: its lines start within 64 KB of it
// (a longer line ends its block).
constexpr Pos kMaxBlockSpan = Pos(0xFFFF);
constexpr Pos kParallelBytes = Pos(1) << 20;

// Calls emit(start) for each line start that follows a line-end byte in [from, to) of the
// contiguous bytes `text`, in order; `before` and `after` are the bytes just outside the range (-1
// for none). Also counts the LFs that end a CR LF pair and the lone ones.
template <typename Emit>
void FindStarts(const char* text, Pos from, Pos to, int before, int after, Emit emit, Pos* crLf, Pos* loneLf) {
  // LFs and CRs are found separately by memchr and merged in order as they go, with nothing
  // stored: a CR LF text would otherwise keep a position for every line.
  const char* end = text + to;
  auto nextCr = [&](const char* p) {
    const void* q = p < end ? std::memchr(p, '\r', std::size_t(end - p)) : nullptr;
    return q ? static_cast<const char*>(q) : end;
  };
  const char* cr = nextCr(text + from);
  auto flushCrs = [&](const char* upTo) {
    for (; cr < upTo; cr = nextCr(cr + 1)) {
      const Pos q = cr - text;
      const int next = q + 1 < to ? static_cast<unsigned char>(text[q + 1]) : after;
      if (next != '\n') emit(q + 1);
    }
  };
  for (const char* p = text + from; (p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p))));) {
    const Pos q = p - text;
    flushCrs(p);
    emit(q + 1);
    const int prev = q > from ? static_cast<unsigned char>(text[q - 1]) : before;
    if (prev == '\r') {
      ++*crLf;
    } else {
      ++*loneLf;
    }
    ++p;
  }
  flushCrs(end);
}

}  // namespace

void CountLineEnds(std::string_view bytes, bool hasPrev, Pos* crLf, Pos* loneLf) {
  Pos pairs = 0, lone = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    if (i > 0 && bytes[i - 1] == '\r') {
      ++pairs;
    } else if (!(hasPrev && i == 0)) {
      ++lone;
    }
  }
  *crLf = pairs;
  *loneLf = lone;
}

LineIndex::LineIndex(const GapBuffer* text) : text_(text) { Build(); }

void LineIndex::AppendBlocks(const std::vector<Pos>& starts, Pos end, std::vector<Block>* blocks,
                             std::vector<BlockSums::Counts>* counts) const {
  std::size_t i = 0;
  const std::size_t n = starts.size();
  // Blocks a little under the limit, so that typing a few lines does not split at once.
  const std::size_t target = kBlockLines * 3 / 4;
  while (i < n) {
    Block b;
    const Pos first = starts[i];
    std::size_t j = i;
    while (j < n && j - i < target && starts[j] - first <= kMaxBlockSpan) ++j;
    b.offsets.reserve(j - i);
    for (std::size_t k = i; k < j; ++k) b.offsets.push_back(Offset(starts[k] - first));
    counts->push_back({(j < n ? starts[j] : end) - first, Pos(j - i)});
    blocks->push_back(std::move(b));
    i = j;
  }
}

void LineIndex::Build() {
  const ByteView v = text_->View();
  const Pos length = v.length;
  const Pos pieces = std::clamp<Pos>(length / kParallelBytes, 1, Pos(HardwareThreads()));
  // Each piece fills blocks of its own; firsts holds each block's first start.
  struct Piece {
    std::vector<Block> blocks;
    std::vector<Pos> firsts;
    Pos crLf = 0, loneLf = 0;
  };
  std::vector<Piece> found(static_cast<std::size_t>(pieces));
  auto scan = [&](Pos k) {
    const Pos from = length * k / pieces;
    const Pos to = length * (k + 1) / pieces;
    Piece& piece = found[std::size_t(k)];
    const std::size_t target = kBlockLines * 3 / 4;
    auto emit = [&](Pos start) {
      if (piece.blocks.empty() || piece.blocks.back().offsets.size() >= target ||
          start - piece.firsts.back() > kMaxBlockSpan) {
        // A block its span ended early gives back the room reserved for it.
        if (!piece.blocks.empty()) piece.blocks.back().offsets.shrink_to_fit();
        piece.blocks.emplace_back();
        piece.blocks.back().offsets.reserve(target);
        piece.firsts.push_back(start);
      }
      piece.blocks.back().offsets.push_back(Offset(start - piece.firsts.back()));
    };
    if (k == 0) emit(0);
    // Each side of the gap is contiguous; the bytes just outside a range come through At().
    auto side = [&](const unsigned char* base, Pos a, Pos b) {
      if (a >= b) return;
      FindStarts(reinterpret_cast<const char*>(base), a, b, a > 0 ? text_->At(a - 1) : -1,
                 b < length ? text_->At(b) : -1, emit, &piece.crLf, &piece.loneLf);
    };
    side(v.lo, from, std::min(to, v.loLen));
    side(v.hi, std::max(from, v.loLen), to);
    if (!piece.blocks.empty()) piece.blocks.back().offsets.shrink_to_fit();
  };
  ParallelFor(std::size_t(pieces), [&](std::size_t k) { scan(Pos(k)); });
  // Made aside, then put in place: a build that runs out of memory leaves the index as it was.
  std::vector<Block> blocks;
  std::vector<Pos> firsts;
  Pos crLf = 0, loneLf = 0;
  for (Piece& piece : found) {
    for (Block& b : piece.blocks) blocks.push_back(std::move(b));
    firsts.insert(firsts.end(), piece.firsts.begin(), piece.firsts.end());
    crLf += piece.crLf;
    loneLf += piece.loneLf;
  }
  std::vector<BlockSums::Counts> counts(blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i)
    counts[i] = {(i + 1 < blocks.size() ? firsts[i + 1] : length) - firsts[i], Pos(blocks[i].offsets.size())};
  BlockSums sums(std::move(counts));
  blocks_ = std::move(blocks);
  sums_ = std::move(sums);
  crLf_ = crLf;
  loneLf_ = loneLf;
}

bool LineIndex::IsLineStart(Pos p) const {
  if (p <= 0) return p == 0;
  const unsigned char b = text_->At(p - 1);
  if (b == '\n') return true;
  return b == '\r' && (p >= text_->Length() || text_->At(p) != '\n');
}

std::size_t LineIndex::BlockOfLine(Pos line, Pos* firstLine, Pos* firstByte) const {
  const std::size_t b = sums_.BlockAt(kLines, line, firstLine);
  *firstByte = sums_.Before(b, kBytes);
  return b;
}

Pos LineIndex::LineStart(Pos line) const {
  line = std::clamp<Pos>(line, 0, LineCount() - 1);
  Pos firstLine, firstByte;
  const std::size_t b = BlockOfLine(line, &firstLine, &firstByte);
  return firstByte + blocks_[b].offsets[std::size_t(line - firstLine)];
}

Pos LineIndex::NextLineStart(Pos line) const {
  if (line + 1 >= LineCount()) return text_->Length();
  return LineStart(line + 1);
}

Pos LineIndex::LineEnd(Pos line) const {
  line = std::clamp<Pos>(line, 0, LineCount() - 1);
  const Pos start = LineStart(line);
  if (line + 1 >= LineCount()) return text_->Length();
  Pos end = LineStart(line + 1);
  if (end > start && text_->At(end - 1) == '\n') --end;
  if (end > start && text_->At(end - 1) == '\r') --end;
  return end;
}

Pos LineIndex::LineOfPos(Pos pos) const {
  pos = std::clamp<Pos>(pos, 0, text_->Length());
  Pos firstByte;
  const std::size_t b = sums_.BlockAt(kBytes, pos, &firstByte);
  const auto& offs = blocks_[b].offsets;
  const Pos rel = pos - firstByte;
  const std::size_t i = std::size_t(std::upper_bound(offs.begin(), offs.end(), std::uint64_t(rel),
                                                     [](std::uint64_t r, Offset o) { return r < o; }) -
                                    offs.begin()) -
                        1;
  return sums_.Before(b, kLines) + Pos(i);
}

void LineIndex::CopyStarts(Pos first, Pos count, std::vector<Pos>* out) const {
  out->clear();
  if (count <= 0) return;
  Pos firstLine, firstByte;
  std::size_t b = BlockOfLine(first, &firstLine, &firstByte);
  std::size_t i = std::size_t(first - firstLine);
  while (Pos(out->size()) < count + 1) {
    if (b >= blocks_.size()) {
      out->push_back(text_->Length());
      break;
    }
    const auto& offs = blocks_[b].offsets;
    for (; i < offs.size() && Pos(out->size()) < count + 1; ++i) out->push_back(firstByte + offs[i]);
    firstByte += sums_.Count(b, kBytes);
    ++b;
    i = 0;
  }
}

LineIndex::Pending LineIndex::Prepare(Pos start, std::string_view removed, Pos inserted) {
  const Pos removedLen = Pos(removed.size());
  const Pos delta = inserted - removedLen;
  const Pos length = text_->Length();
  Pending p;

  // The line-end counts, from the bytes around the edit before and after it.
  {
    std::string before, after;
    const bool hasPrev = start > 0;
    if (hasPrev) before += char(text_->At(start - 1)), after += char(text_->At(start - 1));
    before.append(removed);
    after += text_->Substr(start, inserted);
    if (start + inserted < length) {
      before += char(text_->At(start + inserted));
      after += char(text_->At(start + inserted));
    }
    Pos c0, l0, c1, l1;
    CountLineEnds(before, hasPrev, &c0, &l0);
    CountLineEnds(after, hasPrev, &c1, &l1);
    p.crLf = crLf_ + c1 - c0;
    p.loneLf = loneLf_ + l1 - l0;
  }

  // A start depends on the byte before it and the byte at it, so the old starts in [lo, hi] go and
  // the new bytes give the starts in [lo, start + inserted]. The start at 0 always stays.
  const Pos lo = std::max<Pos>(start, 1);
  const Pos hi = start + removedLen;
  std::vector<Pos> fresh;
  if (start > 0 && IsLineStart(start)) fresh.push_back(start);
  for (Pos q = start; q < start + inserted; ++q) {
    const unsigned char b = text_->At(q);
    if ((b == '\n' || b == '\r') && IsLineStart(q + 1)) fresh.push_back(q + 1);
  }
  const Pos freshCount = Pos(fresh.size());

  // The blocks from the one holding the line before the first removed start to the one holding
  // the last, found by the old byte sums; a small block after them joins in.
  Pos b0First;
  const std::size_t b0 = sums_.BlockAt(kBytes, lo - 1, &b0First);
  std::size_t b1 = sums_.BlockAt(kBytes, hi, nullptr);
  if (b1 + 1 < blocks_.size() && blocks_[b1].offsets.size() + blocks_[b0].offsets.size() < kBlockLines / 2) ++b1;
  const Pos rangeEnd = sums_.Before(b1 + 1, kBytes);  // old coordinates

  std::vector<Pos> starts;
  Pos kept = 0, gone = 0;
  Pos base = b0First;
  for (std::size_t b = b0; b <= b1; ++b) {
    for (const Offset off : blocks_[b].offsets) {
      const Pos s = base + off;
      if (s < lo) {
        starts.push_back(s);
        ++kept;
      } else if (s <= hi) {
        ++gone;
      } else {
        if (!fresh.empty()) {
          starts.insert(starts.end(), fresh.begin(), fresh.end());
          fresh.clear();
        }
        starts.push_back(s + delta);
      }
    }
    base += sums_.Count(b, kBytes);
  }
  starts.insert(starts.end(), fresh.begin(), fresh.end());

  LinesChanged& changed = p.changed;
  changed.first = sums_.Before(b0, kLines) + kept - 1;
  changed.oldLines = gone + 1;
  changed.newLines = freshCount + 1;
  // The last start kept is the first changed line's; the line after them starts after the fresh
  // ones, or where the blocks after these begin.
  const auto firstChanged = starts.begin() + (kept - 1);
  changed.starts.assign(firstChanged, firstChanged + changed.newLines);
  const std::size_t next = std::size_t(kept + freshCount);
  changed.starts.push_back(next < starts.size() ? starts[next] : rangeEnd + delta);

  AppendBlocks(starts, rangeEnd + delta, &p.blocks, &p.counts);
  p.first = b0;
  p.last = b1;
  const std::size_t goneBlocks = b1 - b0 + 1;
  if (p.blocks.size() != goneBlocks) {
    const std::size_t n = blocks_.size() - goneBlocks + p.blocks.size();
    EnsureRoom(blocks_, n);
    sums_.Reserve(n);
  }
  return p;
}

void LineIndex::Commit(Pending& p) noexcept {
  crLf_ = p.crLf;
  loneLf_ = p.loneLf;
  sums_.Replace(p.first, p.last, p.counts.data(), p.counts.size());
  const std::size_t gone = p.last - p.first + 1;
  if (p.blocks.size() == gone) {
    for (std::size_t i = 0; i < gone; ++i) blocks_[p.first + i] = std::move(p.blocks[i]);
    return;
  }
  // Into the room Prepare made: moving blocks allocates nothing.
  blocks_.erase(blocks_.begin() + Pos(p.first), blocks_.begin() + Pos(p.last) + 1);
  blocks_.insert(blocks_.begin() + Pos(p.first), std::make_move_iterator(p.blocks.begin()),
                 std::make_move_iterator(p.blocks.end()));
}

std::size_t LineIndex::MemoryBytes() const {
  std::size_t n = blocks_.capacity() * sizeof(Block);
  for (const Block& b : blocks_) n += b.offsets.capacity() * sizeof(Offset);
  return n + sums_.MemoryBytes();
}

}  // namespace nudax
