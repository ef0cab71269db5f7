// The gap buffer against a plain string under random edits.
#include <gtest/gtest.h>

#include "text/RandomText.h"
#include "text/buffer/GapBuffer.h"

namespace nudax {
namespace {

// Applies each edit to the buffer and to a plain string, then compares length, a random range and
// each byte. The rounds take turns at three ways of filling the buffer: appended pieces, Assign
// and Adopt.
TEST(GapBufferTest, FollowsAStringUnderRandomEdits) {
  test_support::RandomText r(7);
  for (int round = 0; round < 20; ++round) {
    GapBuffer buf;
    std::string model = r.Make(r.Int(0, 200), true);
    if (round % 3 == 1) {
      buf.Assign(model);
    } else if (round % 3 == 2) {
      // A string taken over, with room beyond its bytes or none.
      std::string taken = model;
      // Among the adopting rounds, 5, 11 and 17 ask for spare capacity, while 2, 8 and 14 ask for
      // none.
      if (round % 2) taken.reserve(taken.size() + std::size_t(r.Int(0, 9000)));
      buf.Adopt(std::move(taken));
    } else {
      buf.Reserve(Pos(model.size()));
      // substr shortens the last piece, so 16 bytes go in as 7, 7 and 2.
      for (std::size_t i = 0; i < model.size(); i += 7) buf.Append(model.substr(i, 7));
    }
    for (int step = 0; step < 300; ++step) {
      const Pos start = r.Int64(0, Pos(model.size()));
      // The clamp keeps the removal inside the text; at the very end it leaves a length of 0, a
      // pure insertion.
      const Pos length = r.Int64(0, std::min<Pos>(Pos(model.size()) - start, 20));
      // Every 50th step may insert up to 3000 pieces, so large insertions fall between runs of
      // small ones.
      const std::string text = r.Make(r.Int(0, step % 50 == 0 ? 3000 : 4), true);
      buf.Replace(start, length, text);
      model.replace(std::size_t(start), std::size_t(length), text);
      ASSERT_EQ(buf.Length(), Pos(model.size()));
      const Pos probe = r.Int64(0, Pos(model.size()));
      const Pos n = r.Int64(0, Pos(model.size()) - probe);
      ASSERT_EQ(buf.Substr(probe, n), model.substr(std::size_t(probe), std::size_t(n)));
      const ByteView v = buf.View();
      for (Pos i = 0; i < Pos(model.size()); ++i) {
        // The model's char may be signed; without the cast a byte above 0x7F would compare as a
        // negative number.
        ASSERT_EQ(buf.At(i), static_cast<unsigned char>(model[i])) << i;
        ASSERT_EQ(v[i], static_cast<unsigned char>(model[i])) << i;
      }
      // Reading the whole text moves the gap to the end, so doing it at each step would hide edits
      // that start from a gap elsewhere.
      if (step % 37 == 0) {
        ASSERT_EQ(buf.Text(), model);
      }
    }
    EXPECT_EQ(buf.Text(), model);
  }
}

// Adopt takes over the string's storage, and Release hands the text back with later edits in it,
// leaving an empty buffer that must still accept edits.
TEST(GapBufferTest, ATakenStringIsUsedInPlaceAndGivenBackWhole) {
  for (const std::size_t size : {std::size_t(0), std::size_t(5), std::size_t(100000)}) {
    std::string text(size, 'q');
    text.reserve(size + 100);
    // Kept only to compare addresses after the move.
    const char* storage = text.data();
    GapBuffer buf;
    buf.Adopt(std::move(text));
    EXPECT_EQ(buf.Length(), Pos(size));
    // A large string's bytes are not copied (a short one lives inside the string object).
    if (size > 100) EXPECT_TRUE(buf.Holds(storage)) << size;
    buf.Replace(buf.Length(), 0, "end");
    const std::string back = buf.Release();
    EXPECT_EQ(back, std::string(size, 'q') + "end") << size;
    EXPECT_EQ(buf.Length(), 0);
    buf.Replace(0, 0, "again");
    EXPECT_EQ(buf.Text(), "again");
  }
}

TEST(GapBufferTest, SubstrClampsToTheText) {
  GapBuffer buf;
  buf.Assign("hello");
  buf.Replace(2, 0, "XY");
  // A negative start becomes 0 and the count stays 4, giving "heXY" from "heXYllo"; a start past
  // the 7 bytes gives an empty string.
  EXPECT_EQ(buf.Substr(-3, 4), "heXY");
  EXPECT_EQ(buf.Substr(5, 100), "lo");
  EXPECT_EQ(buf.Substr(9, 1), "");
}

TEST(GapBufferTest, AppendingAtTheEndKeepsTheGapThere) {
  GapBuffer buf;
  std::string model;
  for (int i = 0; i < 100000; ++i) {
    // Pieces run from 1 to 5 bytes, 3 on average, so the text ends at 300000 bytes and the
    // capacity must stay below 608192.
    const std::string piece(std::size_t(i % 5 + 1), char('a' + i % 26));
    buf.Replace(buf.Length(), 0, piece);
    model += piece;
  }
  // Growth by a factor, not by the piece: few allocations happened.
  EXPECT_LT(buf.Capacity(), Pos(model.size()) * 2 + 8192);
  EXPECT_EQ(buf.Text(), model);
}

}  // namespace
}  // namespace nudax
