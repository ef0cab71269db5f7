// Upper and lower case in both encodings: the length stays, a Latin-1 text follows the Latin-1
// letters byte by byte, a UTF-8 text keeps every character whole and its length in bytes, and
// bytes that are no letter stay; the search's folding agrees with lower case.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "NaiveUtf8.h"
#include "edit/CaseMapping.h"

namespace {

using nudax::Encoding;
using nudax::LetterCase;
using nudax::fuzz::Escaped;

// A Latin-1 letter with a partner of the other case in Latin-1 is 0x20 from it: A-Z and a-z,
// 0xC0-0xDE and 0xE0-0xFE, without the signs 0xD7 and 0xF7.
unsigned char Latin1Case(unsigned char b, LetterCase to, bool latin1) {
  const bool upper = (b >= 'A' && b <= 'Z') || (latin1 && b >= 0xC0 && b <= 0xDE && b != 0xD7);
  const bool lower = (b >= 'a' && b <= 'z') || (latin1 && b >= 0xE0 && b <= 0xFE && b != 0xF7);
  if (to == LetterCase::Lower && upper) return static_cast<unsigned char>(b + 0x20);
  if (to == LetterCase::Upper && lower) return static_cast<unsigned char>(b - 0x20);
  return b;
}

void CheckFoldTables() {
  for (const Encoding encoding : {Encoding::Latin1, Encoding::Utf8}) {
    const unsigned char* fold = nudax::FoldTable(encoding);
    for (unsigned b = 0; b < 256; ++b) {
      const bool latin1 = encoding == Encoding::Latin1;
      FUZZ_CHECK(fold[b] == Latin1Case(static_cast<unsigned char>(b), LetterCase::Lower, latin1),
                 "the fold table at " + std::to_string(b));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool tablesChecked = (CheckFoldTables(), true);
  (void)tablesChecked;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  for (const LetterCase to : {LetterCase::Upper, LetterCase::Lower}) {
    const char* name = to == LetterCase::Upper ? "upper" : "lower";
    const std::string latin = nudax::ChangeCase(text, to, Encoding::Latin1);
    FUZZ_CHECK(latin.size() == text.size(), std::string(name) + " of \"" + Escaped(text) + "\"");
    for (std::size_t i = 0; i < text.size(); ++i) {
      FUZZ_CHECK(static_cast<unsigned char>(latin[i]) == Latin1Case(static_cast<unsigned char>(text[i]), to, true),
                 std::string("Latin-1 ") + name + " at " + std::to_string(i) + " of \"" + Escaped(text) + "\"");
      FUZZ_CHECK(nudax::UnitLength(text, i, Encoding::Latin1) == 1, "a Latin-1 character is a byte");
    }

    const std::string utf8 = nudax::ChangeCase(text, to, Encoding::Utf8);
    FUZZ_CHECK(utf8.size() == text.size(), std::string(name) + " of \"" + Escaped(text) + "\"");
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t n = nudax::fuzz::WellFormedLength(text, i);
      const auto where = [&] {
        return std::string(name) + " at " + std::to_string(i) + " of \"" + Escaped(text) + "\" gives \"" +
               Escaped(utf8) + "\"";
      };
      FUZZ_CHECK(nudax::UnitLength(text, i, Encoding::Utf8) == (n == 0 ? 1 : n), "UnitLength " + where());
      const auto b = static_cast<unsigned char>(text[i]);
      if (n == 0) {
        FUZZ_CHECK(utf8[i] == text[i], "a byte of no character changed: " + where());
        ++i;
        continue;
      }
      if (n == 1) {
        FUZZ_CHECK(static_cast<unsigned char>(utf8[i]) == Latin1Case(b, to, false), "ASCII " + where());
      } else {
        FUZZ_CHECK(nudax::fuzz::WellFormedLength(utf8, i) == n, "a character broken or resized: " + where());
      }
      // The search folds each character as lower case does.
      char folded[4];
      nudax::FoldUnit(text, i, n, Encoding::Utf8, folded);
      const std::string lower = nudax::ChangeCase(text.substr(i, n), LetterCase::Lower, Encoding::Utf8);
      FUZZ_CHECK(std::string_view(folded, n) == lower, "FoldUnit against lower case: " + where());
      i += n;
    }
  }
  return 0;
}
