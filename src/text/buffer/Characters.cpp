// Character boundaries from utf8proc's Unicode data (its grapheme break rules and boundary
// classes): no table of ours.
#include "text/buffer/Characters.h"

#include <utf8proc.h>

namespace nudax {

bool GraphemeBreak(char32_t before, char32_t after, std::int32_t* state) {
  return utf8proc_grapheme_break_stateful(utf8proc_int32_t(before), utf8proc_int32_t(after), state);
}

bool CertainBreak(char32_t before, char32_t after) {
  const int a = utf8proc_get_property(utf8proc_int32_t(before))->boundclass;
  const int c = utf8proc_get_property(utf8proc_int32_t(after))->boundclass;
  const auto control = [](int k) {
    return k == UTF8PROC_BOUNDCLASS_CR || k == UTF8PROC_BOUNDCLASS_LF || k == UTF8PROC_BOUNDCLASS_CONTROL;
  };
  // Around a control character (GB4, GB5), except inside CR LF.
  if (control(a) || control(c)) return !(a == UTF8PROC_BOUNDCLASS_CR && c == UTF8PROC_BOUNDCLASS_LF);
  // Only a prepended character holds on to what follows it (GB9b).
  if (a == UTF8PROC_BOUNDCLASS_PREPEND) return false;
  switch (c) {
    case UTF8PROC_BOUNDCLASS_OTHER:
      // Unicode 15.1 joins an Indic consonant to a virama and the marks before it (GB9c).
      return a != UTF8PROC_BOUNDCLASS_EXTEND && a != UTF8PROC_BOUNDCLASS_ZWJ;
    case UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC:
      return a != UTF8PROC_BOUNDCLASS_ZWJ;  // GB11 joins an emoji to a ZWJ sequence
    case UTF8PROC_BOUNDCLASS_L:
    case UTF8PROC_BOUNDCLASS_LV:
    case UTF8PROC_BOUNDCLASS_LVT:
      return a != UTF8PROC_BOUNDCLASS_L;  // GB6
    default:
      // Marks, joiners, vowel and final jamo and regional indicators depend on what precedes.
      return false;
  }
}

}  // namespace nudax
