// The counts kept by each edit without a pass over the text: whether it is valid UTF-8, and its
// UTF-16 code units, against a full recount under random edits.
#include <gtest/gtest.h>

#include "base/Utf8.h"
#include "text/RandomText.h"
#include "text/buffer/CharOffsets.h"
#include "text/buffer/Utf8Validity.h"

namespace nudax {
namespace {

// Units before each code point start of a valid text, the plain way.
std::vector<std::pair<Pos, Pos>> ModelUnits(const std::string& t) {
  std::vector<std::pair<Pos, Pos>> out;
  Pos units = 0;
  std::size_t i = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(t.data());
  while (i < t.size()) {
    out.push_back({Pos(i), units});
    const int len = std::max(1, Utf8SequenceLength(p + i, t.size() - i));
    units += len == 4 ? 2 : 1;
    i += std::size_t(len);
  }
  out.push_back({Pos(t.size()), units});
  return out;
}

TEST(TextCountsTest, ValidityFollowsEveryEdit) {
  test_support::RandomText r(21);
  for (int round = 0; round < 30; ++round) {
    std::string model = r.Make(r.Int(0, 80), round % 3 != 0);
    GapBuffer buf;
    buf.Assign(model);
    if (round % 2) buf.Replace(Pos(model.size()) / 2, 0, "");
    Utf8Validity v;
    v.Build(buf);
    ASSERT_EQ(v.Valid(), IsValidUtf8(model));
    for (int step = 0; step < 200; ++step) {
      const Pos start = r.Int64(0, Pos(model.size()));
      const Pos length = r.Int64(0, std::min<Pos>(Pos(model.size()) - start, 5));
      // Single bytes too, so that sequences are cut and mended at the edit's edges.
      std::string text = r.Int(0, 2) ? r.Make(r.Int(0, 2), true) : std::string(1, char(r.Int(0x80, 0xFF)));
      const std::string removed = model.substr(std::size_t(start), std::size_t(length));
      buf.Replace(start, length, text);
      model.replace(std::size_t(start), std::size_t(length), text);
      v.Update(buf, start, removed, Pos(text.size()));
      ASSERT_EQ(v.Valid(), IsValidUtf8(model)) << ::testing::PrintToString(model);
      Utf8Validity fresh;
      fresh.Build(buf);
      ASSERT_EQ(v.BadBytes(), fresh.BadBytes());
    }
  }
}

TEST(TextCountsTest, ValidityOfALargeTextInPieces) {
  // Large enough to be judged in parallel pieces, with sequences across the pieces' edges.
  std::string text;
  while (text.size() < (std::size_t(40) << 20)) text += "ab\xe4\xb8\x80\xf0\x9f\x98\x80\xc3\xa9xyz";
  for (const bool spoil : {false, true}) {
    std::string t = text;
    if (spoil) t[t.size() / 3] = '\xff';
    for (const Pos gap : {Pos(t.size()), Pos(t.size()) / 2 + 1}) {
      GapBuffer buf;
      buf.Assign(t);
      buf.Replace(gap, 0, "");
      Utf8Validity v;
      v.Build(buf);
      EXPECT_EQ(v.Valid(), !spoil);
    }
  }
}

TEST(TextCountsTest, OffsetsFollowEveryEdit) {
  test_support::RandomText r(33);
  for (const int pieces : {0, 50, 6000}) {
    std::string model = r.Make(pieces, false);
    GapBuffer buf;
    buf.Assign(model);
    CharOffsets offsets(&buf);
    for (int step = 0; step < 300; ++step) {
      const Pos start = r.Int64(0, Pos(model.size()));
      const Pos length = r.Int64(0, std::min<Pos>(Pos(model.size()) - start, step % 50 == 0 ? 20000 : 6));
      const std::string text = r.Make(r.Int(0, step % 30 == 0 ? 5000 : 3), false);
      // Edits keep whole code points: the text stays valid.
      Pos s = start, e = start + length;
      while (s > 0 && (static_cast<unsigned char>(model[std::size_t(s)]) & 0xC0) == 0x80) --s;
      while (e < Pos(model.size()) && (static_cast<unsigned char>(model[std::size_t(e)]) & 0xC0) == 0x80) ++e;
      const std::string gone = model.substr(std::size_t(s), std::size_t(e - s));
      buf.Replace(s, e - s, text);
      model.replace(std::size_t(s), std::size_t(e - s), text);
      offsets.Update(s, gone, Pos(text.size()));
      const auto units = ModelUnits(model);
      ASSERT_EQ(offsets.TotalUnits(), units.back().second);
      for (int k = 0; k < 30; ++k) {
        const auto& [pos, before] = units[std::size_t(r.Int64(0, Pos(units.size()) - 1))];
        ASSERT_EQ(offsets.UnitsBefore(pos), before) << pos;
        ASSERT_EQ(offsets.PosOfUnit(before), pos) << before;
      }
    }
  }
}

}  // namespace
}  // namespace nudax
