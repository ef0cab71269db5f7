#include "links/LinkStyler.h"

#include <algorithm>
#include <string>

#include "links/AnchorScan.h"
#include "links/HtmlScan.h"
#include "links/LinkLookup.h"
#include "links/LinkRanges.h"

namespace nudax {

void FindLinkRuns(std::string_view bytes, Pos offset, Pos from, Pos to,
                  const std::function<LinkTarget(std::string_view target)>& targetOf, std::vector<LinkRun>* out) {
  LinkRanges ranges(bytes, offset);
  while (const auto r = ranges.Next()) {
    if (r->to < from) continue;
    if (r->from > to) break;
    LinkTarget t = targetOf(r->anchor.target);
    // A web or mail target follows nothing, whatever the checker says of it.
    if (IsWebTarget(r->anchor.target)) t.kind = LinkKind::Web;
    out->push_back({r->from, r->to, t.kind, std::move(t.where)});
  }
}

void LinkStyler::TextChanged() { c_.service<LinkStatus>().Forget(); }

void LinkStyler::Style(std::string_view bytes, Pos offset, Pos from, Pos to, TextStyles* out) {
  // Markup is read no further than the view's end; links are, to find their closings.
  const Pos upTo = std::clamp<Pos>(to - offset, 0, static_cast<Pos>(bytes.size()));
  // With offset 1000 and a view ending at 1500, at most the first 500 bytes are scanned; a view
  // ending before the offset leaves an empty piece.
  if (c_.htmlColours) ScanHtml(bytes.substr(0, static_cast<std::size_t>(upTo)), offset, from, &out->inks);
  const std::string& shown = c_.st.shownPath;
  LinkStatus& status = c_.service<LinkStatus>();
  FindLinkRuns(
      bytes, offset, from, to, [&](std::string_view target) { return status.TargetOf(shown, target); }, &out->links);
}

}  // namespace nudax
