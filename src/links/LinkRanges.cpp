#include "links/LinkRanges.h"

#include <algorithm>

namespace nudax {

LinkRanges::LinkRanges(std::string_view text, Pos offset) : scan_(text), offset_(offset), next_(scan_.Next()) {}

std::optional<ClickRange> LinkRanges::Next() {
  if (!next_) return std::nullopt;
  const Anchor anchor = *next_;
  next_ = scan_.Next();
  // An anchor opened inside this one's span ends at the same closing and holds every caret after
  // its own opening, so it takes them over.
  Pos to = anchor.close + 1;
  if (next_ && next_->open <= anchor.close) to = std::min(to, next_->open);
  ClickRange r{anchor, anchor.open + 1 + offset_, to + offset_};
  r.anchor.open += offset_;
  r.anchor.close += offset_;
  return r;
}

}  // namespace nudax
