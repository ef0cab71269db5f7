#include "text/view/ViewDecorations.h"

#include <algorithm>

namespace nudax {

// ---- markup in colour and links marked

void ViewDecorations::SetStyler(TextStyler* styler) {
  styler_ = styler;
  ForgetStyles();
}

TextStyles ViewDecorations::TakeStyles() {
  TextStyles was;
  if (stylesFrom_ >= 0) was = std::move(styles_);
  ForgetStyles();
  return was;
}

void ViewDecorations::StyleWindow(const TextView& view, Pos from, Pos to, TextStyles* out) const {
  // The bytes of [from, to) and the styler's look back and ahead: a copy of what the view shows
  // and a little around it, so the text's storage stays as it is, whatever the text's size.
  const Document& doc = view.doc();
  const Pos a = std::max<Pos>(0, from - styler_->LookBack());
  const Pos b = std::min(doc.Length(), to + styler_->LookAhead());
  out->Clear();
  styler_->Style(doc.Substr(a, b - a), a, from, to, out);
}

const TextStyles& ViewDecorations::StylesInView(const TextView& view) {
  const Pos rows = view.RowCount();
  const Pos last = std::min(rows - 1, view.TopRow() + view.VisibleRows());
  const Pos from = view.RowAt(view.TopRow()).start;
  const Pos to = view.RowAt(last).end;
  if (!styler_) {
    styles_.Clear();
  } else if (from != stylesFrom_ || to != stylesTo_) {
    // Not known while they are being found: a styler that fails leaves nothing half found.
    stylesFrom_ = -1;
    StyleWindow(view, from, to, &styles_);
    stylesFrom_ = from;
    stylesTo_ = to;
  }
  return styles_;
}

void ViewDecorations::StylesAround(const TextView& view, Pos from, Pos to, TextStyles* out, Pos* shownFrom,
                                   Pos* shownTo) {
  out->Clear();
  *shownFrom = from;
  *shownTo = to;
  if (!styler_) return;
  const TextStyles& inView = StylesInView(view);
  if (from >= stylesFrom_ && to <= stylesTo_) {
    *out = inView;
    *shownFrom = stylesFrom_;
    *shownTo = stylesTo_;
    return;
  }
  StyleWindow(view, from, to, out);
}

// ---- a found match where the eye is

void ViewDecorations::SetMatchFinder(Editor::MatchFinder finder) {
  matchFinder_ = std::move(finder);
  marks_.clear();
  marksTop_ = -1;
}

const std::vector<std::pair<Pos, Pos>>& ViewDecorations::MarksInView(const TextView& view) {
  if (!matchFinder_) {
    marks_.clear();
    return marks_;
  }
  if (marksTop_ != view.TopRow()) {
    // The matches are looked for in the bytes of the rows in view and a little around them, once
    // for each place of the view: a paint costs what the view shows, whatever the text's size.
    const Document& doc = view.doc();
    marks_.clear();
    marksTop_ = -1;
    const Pos rows = view.RowCount();
    const Pos last = std::min(rows - 1, view.TopRow() + view.VisibleRows());
    constexpr Pos kAround = 1024;
    const Pos from = std::max<Pos>(0, view.RowAt(view.TopRow()).start - kAround);
    const Pos to = std::min(doc.Length(), view.RowAt(last).end + kAround);
    matchFinder_(doc.Substr(from, to - from), from, &marks_);
    marksTop_ = view.TopRow();
  }
  return marks_;
}

}  // namespace nudax
