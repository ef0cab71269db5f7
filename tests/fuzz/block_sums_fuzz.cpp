// The block sums that the line index, the character offsets and the wrap layout keep, against a
// plain vector of counts: after each replacement, addition or reset the input makes up, every sum
// before a block and every search by either count agree, and a replacement Reserve made room for
// allocates nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "text/buffer/BlockSums.h"

namespace {

using nudax::BlockSums;
using nudax::Pos;
using Counts = BlockSums::Counts;

void CheckSame(const BlockSums& sums, const std::vector<Counts>& model, int step) {
  const std::string at = " after step " + std::to_string(step);
  FUZZ_CHECK(sums.size() == model.size(), "size" + at);
  for (std::size_t m = 0; m < 2; ++m) {
    std::vector<Pos> before{0};
    for (const Counts& c : model) before.push_back(before.back() + c[m]);
    FUZZ_CHECK(sums.Total(m) == before.back(), "Total" + at);
    // Every target where an answer may change: each sum, one below it and one above it.
    std::vector<Pos> targets;
    for (const Pos b : before)
      for (const Pos t : {b - 1, b, b + 1})
        if (t >= 0) targets.push_back(t);
    std::sort(targets.begin(), targets.end());
    std::size_t count = 0;  // the blocks whose counts all end at or before the target
    for (const Pos target : targets) {
      while (count < model.size() && before[count + 1] <= target) ++count;
      Pos sum = -1;
      FUZZ_CHECK(sums.CountAtMost(m, target, &sum) == count && sum == before[count],
                 "CountAtMost " + std::to_string(target) + at);
      const std::size_t block = count < model.size() ? count : model.size() - 1;
      FUZZ_CHECK(sums.BlockAt(m, target, &sum) == block && sum == before[block],
                 "BlockAt " + std::to_string(target) + at);
    }
    for (std::size_t b = 0; b <= model.size(); ++b)
      FUZZ_CHECK(sums.Before(b, m) == before[b], "Before " + std::to_string(b) + at);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // Small counts, zero often: runs of empty blocks are where a search goes wrong; or counts as
  // large as a block of a text of many GB holds (bytes, rows), where a sum outgrows 32 bits.
  const Pos largest = in.ConsumeBool() ? 6 : in.ConsumeBool() ? Pos(1) << 20 : Pos(1) << 40;
  auto one = [&] { return in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<Pos>(0, largest); };
  auto counts = [&] { return Counts{one(), one()}; };
  // Up to many blocks, as a large text has: the tree's levels past the first few.
  std::vector<Counts> model(in.ConsumeIntegralInRange<std::size_t>(1, in.ConsumeBool() ? 64 : 5000));
  for (Counts& c : model) c = counts();
  BlockSums sums(model);
  CheckSame(sums, model, 0);
  for (int step = 1; step <= 64 && in.remaining_bytes() > 0; ++step) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
      case 0:
      case 1: {
        // Blocks [first, last] become fresh ones, at least one block staying.
        const std::size_t first = in.ConsumeIntegralInRange<std::size_t>(0, model.size() - 1);
        const std::size_t last = in.ConsumeIntegralInRange<std::size_t>(first, model.size() - 1);
        const std::size_t gone = last - first + 1;
        std::vector<Counts> fresh(
            in.ConsumeIntegralInRange<std::size_t>(gone == model.size() ? 1 : 0, in.ConsumeBool() ? 8 : 700));
        for (Counts& c : fresh) c = counts();
        sums.Reserve(model.size() - gone + fresh.size());
        const std::size_t room = sums.MemoryBytes();
        sums.Replace(first, last, fresh.data(), fresh.size());
        FUZZ_CHECK(sums.MemoryBytes() == room, "a replacement allocated");
        const auto at = model.begin() + std::ptrdiff_t(first);
        model.erase(at, at + std::ptrdiff_t(gone));
        model.insert(model.begin() + std::ptrdiff_t(first), fresh.begin(), fresh.end());
        break;
      }
      case 2: {
        const std::size_t b = in.ConsumeIntegralInRange<std::size_t>(0, model.size() - 1);
        const std::size_t m = in.ConsumeIntegralInRange<std::size_t>(0, 1);
        const Pos delta = in.ConsumeIntegralInRange<Pos>(-model[b][m], largest);
        sums.Add(b, m, delta);
        model[b][m] += delta;
        break;
      }
      default: {
        const std::size_t m = in.ConsumeIntegralInRange<std::size_t>(0, 1);
        for (Counts& c : model) c[m] = one();
        sums.Reset(m, [&](std::size_t b) { return model[b][m]; });
        break;
      }
    }
    CheckSame(sums, model, step);
  }
  return 0;
}
