// The anchor scan: finds Html links by plain text rules, without parsing the Html.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "base/Pos.h"

namespace nudax {

// An anchor runs from an opening "<A" (any case, so "<ABBR" and "<area" count too) to the first
// closing "</A>" (any case) at or after it.
struct Anchor {
  Pos open = 0;   // offset of the "<" of the opening
  Pos close = 0;  // offset of the "<" of the closing
  // Between the first two double quotes after the first "HREF" (any case) of the span from the
  // opening to the "<" of the closing. A "file:///" target loses "file://", keeping its leading '/' (on
  // Windows it is the drive's path, "C:/...").
  std::string_view target;

  // The click rule: the caret is anywhere from just after the opening's "<" to just after the
  // closing's "<".
  bool Holds(Pos caret) const { return open < caret && caret <= close + 1; }
};

// Walks the anchors that have a target, in text order. The next search begins one byte after the
// opening just handled, so an opening inside another anchor's span is an anchor of its own that
// ends at the same closing. Every search keeps its last answer, so the whole walk reads each byte
// a fixed number of times however the openings nest.
class AnchorScan {
 public:
  explicit AnchorScan(std::string_view text, Pos from = 0);

  // The next anchor with a target; nothing once no opening is left, or an opening has no closing.
  std::optional<Anchor> Next();

 private:
  // The first match at or after a position, for positions that never go back.
  class Forward {
   public:
    using Finder = std::size_t (*)(std::string_view, std::size_t);
    explicit Forward(Finder find) : find_(find) {}
    std::size_t At(std::string_view text, std::size_t pos);

   private:
    Finder find_;
    bool known_ = false;
    std::size_t asked_ = 0, found_ = 0;
  };

  std::string_view text_;
  std::size_t from_;
  bool ended_ = false;
  Forward opening_, closing_, href_, quote1_, quote2_;
};

// A target with a URL scheme other than "file:" ("http:", "mailto:", "HTTPS:", "javascript:", ...):
// not a file, so it is neither followed nor checked. One letter before ':' is a drive, not a scheme.
bool IsWebTarget(std::string_view target);

}  // namespace nudax
