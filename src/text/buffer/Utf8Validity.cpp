// Whether a whole text is valid UTF-8, kept current by each edit.
#include "text/buffer/Utf8Validity.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Utf8.h"
#include "text/ParallelFor.h"

namespace nudax {

Pos CountBadUtf8(std::string_view bytes, Pos from, Pos to) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const Pos n = Pos(bytes.size());
  Pos bad = 0;
  Pos i = from;
  while (i < to) {
    i = Pos(SkipAsciiWords(p, std::size_t(i), std::size_t(to)));
    if (i >= to) break;
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (!IsUtf8Continuation(b)) {
      const int len = Utf8SequenceLength(p + i, std::size_t(n - i));
      if (len == 0) {
        ++bad;
        ++i;
      } else {
        i += len;  // the sequence's continuation bytes are good
      }
      continue;
    }
    // A continuation byte is good only inside the sequence of the nearest lead byte before it.
    Pos s = i - 1;
    while (s >= 0 && i - s <= 3 && IsUtf8Continuation(p[s])) --s;
    const bool good = s >= 0 && i - s <= 3 && p[s] >= 0x80 && Utf8SequenceLength(p + s, std::size_t(n - s)) > i - s;
    if (!good) ++bad;
    ++i;
  }
  return bad;
}

void Utf8Validity::Build(const GapBuffer& text) {
  const ByteView v = text.View();
  const Pos n = v.length;
  // Counts the bytes [a, b) of the side [sideFrom, sideTo) of the gap, in parallel pieces; each
  // piece looks into its neighbours for the context of the bytes at its edges.
  auto countSide = [&](const unsigned char* base, Pos sideFrom, Pos sideTo, Pos a, Pos b) -> Pos {
    if (a >= b) return 0;
    constexpr Pos kPiece = Pos(8) << 20;
    const Pos pieces = std::clamp<Pos>((b - a) / kPiece, 1, Pos(HardwareThreads()));
    const std::string_view side(reinterpret_cast<const char*>(base) + sideFrom, std::size_t(sideTo - sideFrom));
    std::vector<Pos> counts(std::size_t(pieces), 0);
    auto work = [&](Pos k) {
      const Pos from = a + (b - a) * k / pieces;
      const Pos to = a + (b - a) * (k + 1) / pieces;
      counts[std::size_t(k)] = CountBadUtf8(side, from - sideFrom, to - sideFrom);
    };
    ParallelFor(std::size_t(pieces), [&](std::size_t k) { work(Pos(k)); });
    Pos sum = 0;
    for (Pos c : counts) sum += c;
    return sum;
  };
  if (v.loLen == n) {
    bad_ = countSide(v.lo, 0, n, 0, n);
    return;
  }
  Pos bad = 0;
  // The gap inside the text: the bytes near its edges are judged on a small copy.
  constexpr Pos kEdge = 8;
  const Pos loEnd = std::max<Pos>(0, v.loLen - kEdge);
  const Pos hiStart = std::min(n, v.loLen + kEdge);
  bad = countSide(v.lo, 0, v.loLen, 0, loEnd) + countSide(v.hi, v.loLen, n, hiStart, n);
  const Pos ctxFrom = std::max<Pos>(0, loEnd - 4);
  const Pos ctxTo = std::min(n, hiStart + 4);
  const std::string ctx = text.Substr(ctxFrom, ctxTo - ctxFrom);
  bad_ = bad + CountBadUtf8(ctx, loEnd - ctxFrom, hiStart - ctxFrom);
}

Pos Utf8Validity::BadAfter(const GapBuffer& text, Pos start, std::string_view removed, Pos inserted) const {
  const Pos n = text.Length();
  const Pos before = std::min<Pos>(start, 6);
  const Pos tail = std::min<Pos>(n - (start + inserted), 6);
  std::string oldCtx = text.Substr(start - before, before);
  oldCtx.append(removed);
  oldCtx += text.Substr(start + inserted, tail);
  const std::string newCtx = text.Substr(start - before, before + inserted + tail);
  // The bytes within 3 of the change: those whose judgement may differ.
  const Pos lead = std::min<Pos>(before, 3);
  const Pos trail = std::min<Pos>(tail, 3);
  const Pos oldBad = CountBadUtf8(oldCtx, before - lead, before + Pos(removed.size()) + trail);
  const Pos newBad = CountBadUtf8(newCtx, before - lead, before + inserted + trail);
  return bad_ + newBad - oldBad;
}

}  // namespace nudax
