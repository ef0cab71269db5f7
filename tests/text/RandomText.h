// Random texts and edits for the table tests of the text structures.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace nudax::test_support {

// Pieces random texts are made of: every line-end form, spaces and TABs, wide characters,
// combining marks, a 4-byte character, control bytes, and bytes that are not UTF-8; and the parts
// of emoji sequences and Hangul syllables alone, so that they join and come apart as edits go.
inline const std::vector<std::string>& Pieces(bool withInvalid) {
  static const std::vector<std::string> valid = {"a",
                                                 "b",
                                                 "word",
                                                 "xy",
                                                 " ",
                                                 "  ",
                                                 "\t",
                                                 "\r\n",
                                                 "\n",
                                                 "\r",
                                                 "\xe4\xb8\x80" /* wide */,
                                                 "\xcc\x81" /* mark */,
                                                 "\xc3\xa9",
                                                 "\x01",
                                                 std::string(1, '\0'),
                                                 "\xf0\x9f\x98\x80" /* 4 bytes */,
                                                 ",",
                                                 "longerword",
                                                 "\xf0\x9f\x91\x8d" /* thumbs up */,
                                                 "\xf0\x9f\x8f\xbd" /* skin tone */,
                                                 "\xe2\x80\x8d" /* ZWJ */,
                                                 "\xef\xb8\x8f" /* VS16 */,
                                                 "\xe2\x9d\xa4" /* heart */,
                                                 "\xf0\x9f\x87\xa9" /* regional indicator */,
                                                 "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa" /* flag */,
                                                 "\xe1\x84\x80" /* jamo L */,
                                                 "\xe1\x85\xa1" /* jamo V */,
                                                 "\xe1\x86\xa8" /* jamo T */,
                                                 "\xd8\x80" /* prepended */,
                                                 "\xe2\x80\x8b" /* zero-width space */};
  static const std::vector<std::string> invalid = [] {
    std::vector<std::string> v = valid;
    v.push_back("\xff");
    v.push_back("\xe9");
    v.push_back("\x80");
    v.push_back("\xe4\xb8");  // a cut sequence
    return v;
  }();
  return withInvalid ? invalid : valid;
}

class RandomText {
 public:
  explicit RandomText(std::uint32_t seed) : rng_(seed) {}

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::int64_t Int64(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng_);
  }

  // A text of about `pieces` pieces.
  std::string Make(int pieces, bool withInvalid, double lineEnds = 1.0) {
    const auto& all = Pieces(withInvalid);
    std::string out;
    for (int i = 0; i < pieces; ++i) {
      const std::string& p = all[std::size_t(Int(0, int(all.size()) - 1))];
      if ((p[0] == '\r' || p[0] == '\n') && Int(0, 1000) >= int(lineEnds * 1000)) continue;
      out += p;
    }
    return out;
  }

  std::mt19937& Engine() { return rng_; }

 private:
  std::mt19937 rng_;
};

}  // namespace nudax::test_support
