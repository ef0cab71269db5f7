// Character widths from utf8proc's Unicode data (its East Asian widths, its categories and
// boundary classes): no table of ours.
#include "text/layout/Cells.h"

#include <utf8proc.h>

namespace nudax {
namespace {

constexpr char32_t kZwj = 0x200D;
constexpr char32_t kVs16 = 0xFE0F;  // emoji presentation

int BoundClass(char32_t cp) { return utf8proc_get_property(utf8proc_int32_t(cp))->boundclass; }

// Whether a character that starts with this letter is drawn two cells wide although Unicode calls
// it narrow: a syllable of the Indic scripts from Devanagari to Sinhala (a consonant with its
// vowel signs, a conjunct). The fonts that carry them, which fixed-pitch fonts fall back to (Noto
// Sans Devanagari, Bengali, Tamil... and Lohit), draw such a syllable 1.1 to 3 cells of a 10-point
// fixed-pitch font wide, most of them about 1.5 to 2: in one cell they could only be squeezed.
// A consonant with a virama (a half form, which the font joins to the consonant after it) stays
// one cell.
bool WideSyllable(char32_t first, const utf8proc_property_t* p) {
  return first >= 0x0900 && first <= 0x0DFF && p->category == UTF8PROC_CATEGORY_LO;
}

}  // namespace

bool DrawnAsSymbol(char32_t cp) {
  switch (utf8proc_category(utf8proc_int32_t(cp))) {
    case UTF8PROC_CATEGORY_CC:
      return true;
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      // A prepended mark (the Arabic number sign) has a glyph, and so has the soft hyphen.
      return utf8proc_charwidth(utf8proc_int32_t(cp)) == 0 && BoundClass(cp) != UTF8PROC_BOUNDCLASS_PREPEND;
    default:
      return false;
  }
}

ClusterWidth::ClusterWidth(char32_t first) : prev_(first) {
  keycapBase_ = first == '#' || first == '*' || (first >= '0' && first <= '9');
  if (first < 0x80) return;  // one cell, and no emoji: no lookup for an ASCII base
  const utf8proc_property_t* p = utf8proc_get_property(utf8proc_int32_t(first));
  syllable_ = WideSyllable(first, p);
  cells_ = p->charwidth >= 2 || syllable_ ? 2 : 1;
  const int k = p->boundclass;
  pictographic_ = k == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
  regional_ = k == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR;
  // An emoji that is wide by itself has emoji presentation by default.
  emoji_ = pictographic_ && cells_ == 2;
}

void ClusterWidth::Add(char32_t next) {
  const utf8proc_property_t* p = utf8proc_get_property(utf8proc_int32_t(next));
  bool wide = p->charwidth >= 2;
  if (next == kVs16 && count_ == 1 && (pictographic_ || keycapBase_)) {
    wide = emoji_ = true;  // a text-style emoji or a keycap asked to look like an emoji
  } else if (regional_ && count_ == 1 && p->boundclass == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR) {
    wide = emoji_ = true;  // a flag
  } else if (prev_ == kZwj && p->boundclass == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC) {
    wide = emoji_ = true;  // a ZWJ sequence
  } else if (wide && pictographic_) {
    emoji_ = true;  // a skin tone
  }
  if (wide) cells_ = 2;
  if (syllable_) {
    constexpr int kVirama = 9;  // the canonical combining class of every virama
    if (p->combining_class == kVirama)
      cells_ = 1;
    else if (p->category == UTF8PROC_CATEGORY_LO)
      cells_ = 2;  // the consonant after it, where the rules join the conjunct into one character
  }
  prev_ = next;
  ++count_;
}

}  // namespace nudax
