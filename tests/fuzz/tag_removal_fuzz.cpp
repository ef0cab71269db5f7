// Remove Html Tags against a byte-by-byte reading of its rule.
#include <cstdint>

#include "FuzzCheck.h"
#include "edit/TagRemoval.h"

namespace {

// Each "<" starts a tag that ends at the first ">" after it; a "<" without one keeps the rest.
std::string Naive(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') {
      out += text[i];
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && text[end] != '>') ++end;
    if (end == text.size()) return out.append(text.substr(i));
    i = end;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string got = nudax::WithoutTags(text);
  const std::string want = Naive(text);
  FUZZ_CHECK(got == want, "\"" + nudax::fuzz::Escaped(text) + "\" gives \"" + nudax::fuzz::Escaped(got) + "\", not \"" +
                              nudax::fuzz::Escaped(want) + "\"");
  // What is left holds no tag: no "<" has a ">" after it.
  const std::size_t lt = got.find('<');
  FUZZ_CHECK(lt == std::string::npos || got.find('>', lt) == std::string::npos,
             "a tag is left in \"" + nudax::fuzz::Escaped(got) + "\"");
  return 0;
}
