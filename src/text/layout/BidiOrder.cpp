// FriBidi's classes, brackets, levels and line reordering; utf8proc's categories for the marks.
#include "text/layout/BidiOrder.h"

#include <fribidi.h>
#include <utf8proc.h>

#include <numeric>

namespace nudax {
namespace {

static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
const FriBidiChar* AsFriBidi(const char32_t* p) { return reinterpret_cast<const FriBidiChar*>(p); }

}  // namespace

bool ParagraphLevels(const char32_t* points, std::size_t n, BaseDirection dir, std::vector<std::uint8_t>* levels) {
  const auto len = static_cast<FriBidiStrIndex>(n);
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> got(n);
  fribidi_get_bidi_types(AsFriBidi(points), len, types.data());
  fribidi_get_bracket_types(AsFriBidi(points), len, types.data(), brackets.data());
  FriBidiParType base = dir == BaseDirection::Rtl   ? FRIBIDI_PAR_RTL
                        : dir == BaseDirection::Ltr ? FRIBIDI_PAR_LTR
                                                    : FRIBIDI_PAR_ON;
  const bool asked = dir == BaseDirection::Rtl;
  levels->resize(n);
  if (n == 0) return asked;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, got.data()) == 0) {
    levels->assign(n, asked ? 1 : 0);  // out of memory inside FriBidi: the stored order
    return asked;
  }
  for (std::size_t i = 0; i < n; ++i) (*levels)[i] = static_cast<std::uint8_t>(got[i]);
  return FRIBIDI_IS_RTL(base);
}

BaseDirection FirstStrong(const char32_t* points, std::size_t n) {
  std::vector<FriBidiCharType> types(n);
  fribidi_get_bidi_types(AsFriBidi(points), static_cast<FriBidiStrIndex>(n), types.data());
  const FriBidiParType dir = fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(n));
  return dir == FRIBIDI_PAR_RTL   ? BaseDirection::Rtl
         : dir == FRIBIDI_PAR_LTR ? BaseDirection::Ltr
                                  : BaseDirection::Auto;
}

void LineOrder(const char32_t* firsts, std::uint8_t* levels, std::size_t n, bool rtl, std::vector<int>* visual) {
  visual->resize(n);
  std::iota(visual->begin(), visual->end(), 0);
  if (n == 0) return;
  const auto len = static_cast<FriBidiStrIndex>(n);
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiLevel> lv(levels, levels + n);
  std::vector<FriBidiStrIndex> map(visual->begin(), visual->end());
  fribidi_get_bidi_types(AsFriBidi(firsts), len, types.data());
  // No flags: marks stay after their bases in logical order inside each unit, and mirroring is
  // the shaping's. A failure (out of memory) leaves the stored order.
  if (fribidi_reorder_line(0, types.data(), len, 0, rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR, lv.data(), nullptr,
                           map.data()) == 0)
    return;
  for (std::size_t i = 0; i < n; ++i) {
    levels[i] = static_cast<std::uint8_t>(lv[i]);
    (*visual)[i] = map[i];
  }
}

bool RemovedByX9(char32_t cp) {
  const FriBidiCharType t = fribidi_get_bidi_type(cp);
  return t == FRIBIDI_TYPE_LRE || t == FRIBIDI_TYPE_RLE || t == FRIBIDI_TYPE_LRO || t == FRIBIDI_TYPE_RLO ||
         t == FRIBIDI_TYPE_PDF || t == FRIBIDI_TYPE_BN;
}

bool AsksForOrder(char32_t cp) {
  const FriBidiCharType t = fribidi_get_bidi_type(cp);
  if (FRIBIDI_IS_RTL(t) || FRIBIDI_IS_ARABIC(t) || FRIBIDI_IS_EXPLICIT(t) || FRIBIDI_IS_ISOLATE(t)) return true;
  // A letter that joins (Arabic, Syriac, N'Ko, Mongolian); not a joiner alone, which emoji use.
  const FriBidiJoiningType j = fribidi_get_joining_type(cp);
  if (FRIBIDI_IS_JOINING_TYPE_D(j) || FRIBIDI_IS_JOINING_TYPE_R(j) || FRIBIDI_IS_JOINING_TYPE_L(j)) return true;
  // Variation selectors and the marks over symbols are drawn by the cell path with their base.
  if ((cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF) || (cp >= 0x20D0 && cp <= 0x20FF))
    return false;
  const utf8proc_category_t k = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
  return k == UTF8PROC_CATEGORY_MN || k == UTF8PROC_CATEGORY_MC;
}

}  // namespace nudax
