// The block sums against a plain vector of counts, under random replacements, additions and
// resets: every sum before a block, every search by either count, and no allocation in a
// replacement that Reserve made room for.
#include <gtest/gtest.h>

#include <vector>

#include "text/RandomText.h"
#include "text/buffer/BlockSums.h"

namespace nudax {
namespace {

using Counts = BlockSums::Counts;

// What the sums must answer, recomputed from the counts each time.
void ExpectSame(const BlockSums& sums, const std::vector<Counts>& model) {
  ASSERT_EQ(sums.size(), model.size());
  for (std::size_t m = 0; m < 2; ++m) {
    std::vector<Pos> before{0};
    for (const Counts& c : model) before.push_back(before.back() + c[m]);
    ASSERT_EQ(sums.Total(m), before.back()) << "measure " << m;
    for (std::size_t b = 0; b < model.size(); ++b) {
      ASSERT_EQ(sums.Count(b, m), model[b][m]) << "block " << b;
      ASSERT_EQ(sums.Before(b, m), before[b]) << "block " << b;
    }
    // The last count of leading blocks whose sum is at most the target, and the last block past
    // the total.
    std::size_t count = 0;  // grows with the target
    for (Pos target = 0; target <= before.back() + 1; ++target) {
      while (count < model.size() && before[count + 1] <= target) ++count;
      Pos sum = -1;
      ASSERT_EQ(sums.CountAtMost(m, target, &sum), count) << "measure " << m << " target " << target;
      ASSERT_EQ(sum, before[count]);
      const std::size_t block = std::min(count, model.size() - 1);
      ASSERT_EQ(sums.BlockAt(m, target, &sum), block) << "measure " << m << " target " << target;
      ASSERT_EQ(sum, before[block]);
    }
  }
}

struct Shape {
  const char* name;
  int blocks;    // at the start
  int maxCount;  // of a block's counts (0 makes empty blocks common)
  int maxFresh;  // blocks a replacement puts in
  int maxGone;   // blocks it takes out
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class BlockSumsTest : public ::testing::TestWithParam<Shape> {};

TEST_P(BlockSumsTest, AgreesWithPlainCounts) {
  const Shape shape = GetParam();
  test_support::RandomText r(23);
  auto counts = [&] { return Counts{r.Int(0, shape.maxCount), r.Int(0, shape.maxCount)}; };
  std::vector<Counts> model(std::size_t(shape.blocks));
  for (Counts& c : model) c = counts();
  BlockSums sums(model);
  ASSERT_NO_FATAL_FAILURE(ExpectSame(sums, model));
  for (int step = 0; step < 300; ++step) {
    const int kind = r.Int(0, 9);
    if (kind < 7) {
      // Blocks [first, last] become fresh ones; at least one block stays.
      const std::size_t first = std::size_t(r.Int(0, int(model.size()) - 1));
      const std::size_t last = std::min(model.size() - 1, first + std::size_t(r.Int(0, shape.maxGone - 1)));
      const std::size_t gone = last - first + 1;
      std::vector<Counts> fresh(std::size_t(r.Int(gone == model.size() ? 1 : 0, shape.maxFresh)));
      for (Counts& c : fresh) c = counts();
      sums.Reserve(model.size() - gone + fresh.size());
      const std::size_t room = sums.MemoryBytes();
      sums.Replace(first, last, fresh.data(), fresh.size());
      ASSERT_EQ(sums.MemoryBytes(), room) << "a replacement allocated";
      const auto at = model.begin() + std::ptrdiff_t(first);
      model.erase(at, at + std::ptrdiff_t(gone));
      model.insert(model.begin() + std::ptrdiff_t(first), fresh.begin(), fresh.end());
    } else if (kind < 9) {
      const std::size_t b = std::size_t(r.Int(0, int(model.size()) - 1));
      const std::size_t m = std::size_t(r.Int(0, 1));
      const Pos delta = r.Int(-int(model[b][m]), shape.maxCount);
      sums.Add(b, m, delta);
      model[b][m] += delta;
    } else {
      const std::size_t m = std::size_t(r.Int(0, 1));
      for (Counts& c : model) c[m] = r.Int(0, shape.maxCount);
      sums.Reset(m, [&](std::size_t b) { return model[b][m]; });
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSame(sums, model)) << "after step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BlockSumsTest,
                         ::testing::Values(Shape{"OneBlock", 1, 5, 1, 1}, Shape{"SameCount", 40, 6, 1, 1},
                                           Shape{"GrowAndShrink", 30, 6, 4, 4}, Shape{"EmptyBlocks", 50, 1, 3, 3},
                                           Shape{"ManyBlocks", 300, 3, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlockSumsTest, EmptyUntilBuilt) {
  const BlockSums sums;
  EXPECT_EQ(sums.size(), 0u);
  EXPECT_EQ(sums.Total(0), 0);
  EXPECT_EQ(sums.Total(1), 0);
  Pos before = -1;
  EXPECT_EQ(sums.CountAtMost(0, 5, &before), 0u);
  EXPECT_EQ(before, 0);
}

}  // namespace
}  // namespace nudax
