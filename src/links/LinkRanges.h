// Which anchor a click follows, for every caret position: the one rule both a click and the
// drawing of links use, so what is drawn as a link is exactly what a click follows.
#pragma once

#include <optional>
#include <string_view>

#include "base/Pos.h"
#include "links/AnchorScan.h"

namespace nudax {

// An anchor with a target and the caret positions [from, to] (both included) at which a click
// picks it. When openings nest, the last anchor holding the caret is the clicked one, so an
// anchor is clicked from just after its opening's "<" up to the next anchor's opening, or to just
// after its closing's "<". The ranges of the anchors follow one another without overlapping.
struct ClickRange {
  Anchor anchor;
  Pos from = 0;
  Pos to = 0;
  bool Holds(Pos caret) const { return caret >= from && caret <= to; }
  // The characters [from, to) are the ones drawn as this link: a click on one of them, on either
  // half, follows it.
  bool HoldsChar(Pos pos) const { return pos >= from && pos < to; }
};

// The anchors of a text in text order, each with the carets that click it. Over a part of a text
// (`offset` the position of its first byte), an anchor whose opening lies before the part, or
// whose closing lies past it, is not seen.
class LinkRanges {
 public:
  explicit LinkRanges(std::string_view text, Pos offset = 0);
  std::optional<ClickRange> Next();

 private:
  AnchorScan scan_;
  Pos offset_;
  std::optional<Anchor> next_;
};

}  // namespace nudax
