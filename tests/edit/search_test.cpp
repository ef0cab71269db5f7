// The search primitive: exact and case-blind, from a position, in Latin-1 and UTF-8 texts.
#include "edit/Search.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace nudax {
namespace {

constexpr auto Yes = MatchCase::Yes;
constexpr auto No = MatchCase::No;
constexpr auto Utf8 = Encoding::Utf8;
constexpr auto Latin1 = Encoding::Latin1;

struct SearchCase {
  std::string text, what;
  Pos from;
  MatchCase matchCase;
  Encoding encoding;
  Pos expected;
};

TEST(Search, FindsTheFirstOccurrenceAtOrAfterFrom) {
  const SearchCase cases[] = {
      {"abcabc", "abc", 0, Yes, Utf8, 0},
      {"abcabc", "abc", 1, Yes, Utf8, 3},
      {"abcabc", "abc", 4, Yes, Utf8, kNotFound},
      {"aaa", "aa", 1, Yes, Utf8, 1},  // overlapping the one before
      {"abc", "abc", 6, Yes, Utf8, kNotFound},
      {"abc", "abc", 3, No, Utf8, kNotFound},
      {"abc", "", 0, Yes, Utf8, kNotFound},
      {"", "a", 0, No, Utf8, kNotFound},
      {"xabc", "ABC", 0, No, Utf8, 1},
      {"xabc", "ABC", 0, Yes, Utf8, kNotFound},
      {"aaab", "AAB", 0, No, Utf8, 1},  // a partial match that must not move past the answer
      {"abaabab", "ABAB", 0, No, Latin1, 3},
      {std::string("a\0b\0B", 5), std::string("\0b", 2), 2, No, Utf8, 3},
      {"d\xC9J\xC0", "\xE9j\xE0", 0, No, Latin1, 1},
      {"d\xC9J\xC0", "\xE9j\xE0", 0, Yes, Latin1, kNotFound},
      {"d\xC3\x89J\xC3\x80", "\xC3\xA9j\xC3\xA0", 0, No, Utf8, 1},
      {"\xD0\x9F\xD0\xA0", "\xD1\x80", 0, No, Utf8, 2},  // lower case has another first byte
      {"\xC3\xA9"
       "a",
       "a", 1, No, Utf8, 2},                         // from inside a character
      {"\xC3\x89", "\xA9", 0, No, Utf8, kNotFound},  // never half a character
      {"\xC3\x89", "\xC3", 0, No, Utf8, kNotFound},
      {"\xC4\xB1 I", "i", 0, No, Utf8, 3},  // dotless i has no case partner of its length
  };
  for (const auto& k : cases) {
    EXPECT_EQ(Searcher(k.what, k.matchCase, k.encoding).Next(k.text, k.from), k.expected)
        << "'" << k.what << "' in '" << k.text << "' from " << k.from;
  }
}

// Texts of random characters, some of them two bytes long, searched against a plain scan.
TEST(Search, CaseBlindSearchAgreesWithAPlainScan) {
  const std::vector<std::string> utf8Chars = {"a", "A", "b", "\xC3\xA9", "\xC3\x89", "\xC3\x9F"};
  const std::vector<std::string> latinChars = {"a", "A", "b", "\xE9", "\xC9", "\xDF"};
  std::mt19937 rng(7);
  for (auto encoding : {Utf8, Latin1}) {
    const auto& chars = encoding == Utf8 ? utf8Chars : latinChars;
    for (int round = 0; round < 300; ++round) {
      std::string text, what;
      std::set<size_t> starts;
      const int n = std::uniform_int_distribution<>(0, 30)(rng), m = std::uniform_int_distribution<>(1, 4)(rng);
      for (int i = 0; i < n; ++i) {
        starts.insert(text.size());
        text += chars[rng() % chars.size()];
      }
      starts.insert(text.size());
      for (int i = 0; i < m; ++i) what += chars[rng() % chars.size()];
      const std::string foldedWhat = ChangeCase(what, LetterCase::Lower, encoding);
      const Pos from = std::uniform_int_distribution<Pos>(0, static_cast<Pos>(text.size()))(rng);
      Pos expected = kNotFound;
      for (size_t i = static_cast<size_t>(from); i + what.size() <= text.size(); ++i) {
        if (starts.count(i) && starts.count(i + what.size()) &&
            ChangeCase(text.substr(i, what.size()), LetterCase::Lower, encoding) == foldedWhat) {
          expected = static_cast<Pos>(i);
          break;
        }
      }
      ASSERT_EQ(Searcher(what, No, encoding).Next(text, from), expected) << "'" << what << "' in '" << text << "'";
    }
  }
}

// Texts of few distinct bytes, long enough for the word-at-a-time scan, with the bytes beside the
// ones it tests for (a borrow through 0x00, 0x01 and 0x80 bytes), every match walked as Replace All
// walks them, against std::string::find.
TEST(Search, ExactSearchAgreesWithAPlainScan) {
  const std::string bytes("ab\x01\x80\xFF\0 ", 7);
  std::mt19937 rng(11);
  for (int round = 0; round < 2000; ++round) {
    const int alphabet = std::uniform_int_distribution<>(2, int(bytes.size()))(rng);
    auto byte = [&] { return bytes[rng() % std::size_t(alphabet)]; };
    std::string text, what;
    const int n = std::uniform_int_distribution<>(0, 200)(rng), m = std::uniform_int_distribution<>(1, 12)(rng);
    for (int i = 0; i < n; ++i) text += byte();
    for (int i = 0; i < m; ++i) what += byte();
    if (round % 3 == 0 && n > m) text.replace(rng() % std::size_t(n - m), std::size_t(m), what);
    const Searcher searcher(what, Yes, Latin1);
    for (Pos from = std::uniform_int_distribution<Pos>(-1, n)(rng);;) {
      const std::size_t want = from < 0 ? std::string::npos : text.find(what, std::size_t(from));
      const Pos got = searcher.Next(text, from);
      ASSERT_EQ(got, want == std::string::npos || from >= n ? kNotFound : Pos(want))
          << "from " << from << " in a text of " << n << " bytes";
      if (got == kNotFound) break;
      from = got + 1;
    }
  }
}

TEST(Search, OneSearcherServesManySearches) {
  const Searcher s("Na", No, Utf8);
  const std::string text = "banana";
  std::vector<Pos> hits;
  for (Pos p = s.Next(text, 0); p != kNotFound; p = s.Next(text, p + 1)) hits.push_back(p);
  EXPECT_EQ(hits, (std::vector<Pos>{2, 4}));
  EXPECT_EQ(s.Length(), 2);
}

}  // namespace
}  // namespace nudax
