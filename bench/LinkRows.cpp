// What the check of where links lead costs the disk: the calls for a full screen of links, once
// until the text or the focus changes, on the shown window of this process.
#include <QCoreApplication>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "Bench.h"
#include "links/AnchorScan.h"
#include "links/LinkChecker.h"

namespace bench {

namespace {

// Handles events until the checker has nothing queued or under way; false after 30 s.
bool WaitChecked(Bench& b) {
  const nudax::LinkChecker& checker = b.window->host().linkChecker();
  const auto start = Clock::now();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (SecondsSince(start) > 30) return false;
  } while (!checker.Idle());
  b.Settle();  // the answers' own repaint
  return true;
}

struct InView {
  long long files = 0, web = 0;
  std::vector<std::string> targets;  // the file targets
};

// The anchors that open in the rows in view.
InView AnchorsInView(Bench& b) {
  nudax::TextEditor& ed = *b.window->text1();
  const nudax::Pos first = ed.FirstVisiblePos();
  const QRect area = ed.viewport()->rect();
  const nudax::Pos last = ed.BoundaryAtPoint(QPointF(area.right(), area.bottom()));
  InView v;
  nudax::AnchorScan scan(ed.Text(), first);
  while (const auto anchor = scan.Next()) {
    if (anchor->open > last) break;
    if (nudax::IsWebTarget(anchor->target)) {
      ++v.web;
    } else {
      ++v.files;
      v.targets.emplace_back(anchor->target);
    }
  }
  return v;
}

struct Cost {
  std::size_t checks = 0, disk = 0, stats = 0, listings = 0;
};

Cost Since(const nudax::LinkChecker::Work& before, const nudax::LinkChecker::Work& now) {
  return {now.checks - before.checks, now.stats + now.listings - before.stats - before.listings,
          now.stats - before.stats, now.listings - before.listings};
}

}  // namespace

void RunLinkRows(Bench& b, std::vector<Row>& rows) {
  const std::string name = "disk calls a link for a full screen of links, once until the text or the focus changes";
  if (!Wanted(b.opt, name)) return;
  std::cerr << "  " << name << std::endl;
  Row row;
  row.operation = name;
  row.unit = Unit::Count;
  row.maxFloorRatio = std::numeric_limits<double>::infinity();
  row.limit = 1;
  row.beatPeers = false;
  row.target = "≤ 1 a link, none on a second paint";

  // The window of the pixel rows' size, so the screen holds as many links as theirs.
  const QSize size = b.window->size();
  b.window->resize(804, 599);
  const auto beforeOpen = b.window->host().linkChecker().work();
  b.Open(b.data.site);
  nudax::TextEditor& ed = *b.window->text1();
  const nudax::LinkChecker& checker = b.window->host().linkChecker();
  nudax::LinkStatus& links = b.ctx().service<nudax::LinkStatus>();
  const InView view = AnchorsInView(b);
  // What showing the text and painting a full screen asked.
  const bool painted = WaitChecked(b);
  const Cost first = Since(beforeOpen, checker.work());
  auto paintAgain = [&](bool restyle) {
    const auto before = checker.work();
    if (restyle) ed.Refresh();
    ed.viewport()->repaint();
    WaitChecked(b);
    return Since(before, checker.work());
  };
  const Cost again = paintAgain(false);
  links.Forget();  // as the window's activation does, which then styles the view again
  const Cost afterForget = paintAgain(true);

  b.window->resize(size);
  b.Settle();
  if (!painted) row.timedOut = true;
  // Every disk call until the text or the focus changes: the second paint should add none.
  if (view.files > 0) row.value = static_cast<double>(first.disk + again.disk) / static_cast<double>(view.files);
  row.note = std::to_string(view.files) + " file links and " + std::to_string(view.web) +
             " web links in view (the window 804×599) at the top of the " + std::to_string(b.data.siteAnchors) +
             "-link Html text; " +
             "asked by the paint; " +
             "first: " + std::to_string(first.checks) + " checks, " + std::to_string(first.stats) + " stat calls, " +
             std::to_string(first.listings) + " folder listings; painted again: " + std::to_string(again.checks) +
             " checks, " + std::to_string(again.disk) +
             " disk calls; after Forget: " + std::to_string(afterForget.checks) + " checks, " +
             std::to_string(afterForget.disk) + " disk calls";
  rows.push_back(row);
}

}  // namespace bench
