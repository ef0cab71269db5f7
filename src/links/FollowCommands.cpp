// A click in the editor: the links of the shown text become the next level's list, and the
// clicked one opens there.
#include <utility>
#include <vector>

#include "files/FileCommands.h"
#include "files/ShowFile.h"
#include "links/AnchorScan.h"
#include "links/LinkCommands.h"
#include "links/LinkLookup.h"
#include "links/LinkRanges.h"
#include "links/LinkStatus.h"
#include "links/NamedPlace.h"
#include "model/Messages.h"
#include "model/Report.h"

namespace nudax {

namespace {

struct NextLevel {
  long clicked = -1;
  std::string clickedTarget;  // as written, with its "#name" part
  // Entries whose file may be found only in another form; looked up once a link is followed, so a
  // click beside the links costs no look-up at all.
  std::vector<std::pair<long, std::string>> toLookUp;
};

// Where the user pointed: the character a click hit (drawn characters only), or the caret of a
// key or menu that follows the link there as a click would.
struct Pointed {
  Pos at = -1;
  bool character = false;
  bool In(const ClickRange& r) const { return character ? r.HoldsChar(at) : r.Holds(at); }
};

// Rewrites the list of the level below from the file links of the text, in text order. Web and
// mail links are left out; a click on one of them follows nothing.
NextLevel BuildNextLevel(Context& c, Pointed pointed, const LinkLookup& lookup) {
  NavigationHistory& nav = c.st.nav;
  nav.StartLinks();
  NextLevel next;
  // The same ranges the view draws as links: the one anchor whose range holds the place is clicked.
  LinkRanges ranges(c.editor().Text());
  while (const auto range = ranges.Next()) {
    const Anchor& anchor = range->anchor;
    if (IsWebTarget(anchor.target)) continue;
    const long entry = nav.AddLink(lookup.Joined(anchor.target));
    if (MayNeedFallback(anchor.target)) next.toLookUp.emplace_back(entry, std::string(anchor.target));
    if (pointed.In(*range)) {
      next.clicked = entry;
      next.clickedTarget = anchor.target;
    }
  }
  nav.ChooseLink(next.clicked);
  return next;
}

// Stores the file each such entry names, so the title, Next file and Go up one level name real files.
void LookUp(Context& c, const NextLevel& next, const LinkLookup& lookup) {
  FileFinder finder;
  for (const auto& [entry, target] : next.toLookUp) c.st.nav.SetLink(entry, lookup.FileToOpen(target, finder));
}

// "#name" alone, or a "page#name" whose page is the shown file itself.
bool IsLinkWithinPage(std::string_view target, const std::string& shown) {
  if (!FragmentOf(target)) return false;
  if (target.front() == '#') return true;
  if (shown.empty()) return false;
  FileFinder finder;
  const LinkLookup lookup(shown);
  const std::string file = lookup.FileToOpen(target, finder);
  return file == shown && file != lookup.Joined(target);
}

void Follow(Context& c, Pointed pointed) {
  Guarded(c, kSiteFollowLink, [&] {
    Editor& ed = c.editor();
    c.st.findStart = ed.SelStart();
    if (c.st.nav.Level() >= kDeepestLevel) {
      ShowMessage(c, messages::AtMaximumDepth(kDeepestLevel + 1));
      return;
    }
    const int level = c.st.nav.Level();
    // Links lead from the file the text was read from, also when the current entry is another one.
    const std::string shown = c.st.shownPath;
    NextLevel next = BuildNextLevel(c, pointed, LinkLookup(shown));
    if (next.clicked < 0) return;
    // A link to a place in the shown page moves there, as a browser does, without a new level.
    if (IsLinkWithinPage(next.clickedTarget, shown)) {
      GoToNamedPlace(c, shown, *FragmentOf(next.clickedTarget));
      return;
    }
    if (!SavePromptPasses(c)) return;
    // A text first saved at the prompt now lies in a folder of its own, and its links point from there.
    const LinkLookup lookup(c.st.shownPath);
    if (c.st.shownPath != shown) {
      next = BuildNextLevel(c, pointed, lookup);
      if (next.clicked < 0) return;
    }
    LookUp(c, next, lookup);
    RememberPlace(c);  // Go up one level comes back here
    const std::string path = c.st.nav.LinkPath(next.clicked);
    if (!ShowFile(c, path, [&] { SetLevel(c, level + 1); })) return;
    c.service<LinkStatus>().MarkVisited(path);
    ed.SetSelStart(ed.NextCharPos(0));  // after the first character, whatever its length
    // A file whose own name holds '#' was found as written: its link names no place.
    if (const auto name = FragmentOf(next.clickedTarget); name && path != lookup.Joined(next.clickedTarget))
      GoToNamedPlace(c, path, *name);
  });
}

}  // namespace

void GoToNamedPlace(Context& c, const std::string& path, std::string_view name) {
  if (name.empty()) return;  // "#" alone: the page as opened
  Editor& ed = c.editor();
  if (const auto at = FindNamedPlace(ed.Text(), name)) {
    ed.SetSelStart(*at);
    ed.ShowInMiddle(*at);
    return;
  }
  ed.SetSelStart(0);
  ed.ScrollToShow(0);
  ShowMessage(c, messages::NoNamedPlace(path, name));
}

void FollowLink(Context& c) { Follow(c, {c.editor().SelStart(), false}); }

void FollowClickedLink(Context& c, Pos character) { Follow(c, {character, true}); }

}  // namespace nudax
