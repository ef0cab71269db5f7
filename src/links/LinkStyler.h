// The styles of the shown text for its view: Html markup in colour and the links a click follows,
// each marked by what it leads to.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "links/LinkStatus.h"
#include "model/Context.h"
#include "text/view/TextStyles.h"

namespace nudax {

// The links among `bytes` (the text from `offset`) whose characters or click carets touch
// [from, to], drawn over exactly the characters a click follows (LinkRanges); `targetOf` tells
// what each target leads to.
void FindLinkRuns(std::string_view bytes, Pos offset, Pos from, Pos to,
                  const std::function<LinkTarget(std::string_view target)>& targetOf, std::vector<LinkRun>* out);

class LinkStyler : public TextStyler {
 public:
  // Reads the shown file's name from the state, and asks the host's LinkStatus what each link
  // leads to.
  explicit LinkStyler(Context& c) : c_(c) {}

  // Markup or a link that begins more than this above the first row in view, or a link whose
  // closing lies more than this below the last, is not seen: a comment that long above the view
  // is coloured from the look-back's start as if it were text, and such a link is drawn plain.
  static constexpr Pos kLookBack = 32 * 1024;
  static constexpr Pos kLookAhead = 32 * 1024;
  Pos LookBack() const override { return kLookBack; }
  Pos LookAhead() const override { return kLookAhead; }
  void Style(std::string_view bytes, Pos offset, Pos from, Pos to, TextStyles* out) override;
  // A link's words or target may have changed, and with an edit files may have been written:
  // the links are checked again as they are asked for.
  void TextChanged() override;

 private:
  Context& c_;
};

}  // namespace nudax
