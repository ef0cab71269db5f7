/*
 * Sorts one link target into Web, Dead or File; web addresses are settled first, so the disk is
 * never asked about them.
 */
#include "links/LinkCheck.h"

#include "links/AnchorScan.h"

namespace nudax {

LinkTarget CheckedTarget(const LinkLookup& lookup, std::string_view target, FileFinder& finder) {
  if (IsWebTarget(target)) return {LinkKind::Web, std::string(target)};
  if (!lookup.Present(target, finder)) return {LinkKind::Dead, lookup.Joined(target)};
  return {LinkKind::File, lookup.FileToOpen(target, finder)};
}

}  // namespace nudax
