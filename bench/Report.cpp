/*
 * Turns measured rows into a Markdown table with a verdict for each. PrintTable goes through the
 * rows once, formats every figure through Format and Ratio in the row's own unit, and asks Verdict
 * for the last column. Notes are collected on the way and printed as a numbered list after the
 * table. A figure that is NaN stands for "not measured" and is shown as a dash.
 */
#include "Report.h"

#include <cmath>
#include <cstdio>

namespace bench {

namespace {

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// A floor of 0 has no ratio and gives a dash. Otherwise 5 over 2 gives "2.50×", and from 10 on one
// decimal is enough: "12.3×".
std::string Ratio(double a, double b) {
  if (std::isnan(a) || std::isnan(b) || b <= 0) return "–";
  const double r = a / b;
  return Fixed(r, r < 10 ? 2 : 1) + "×";
}

// These are decimal megabytes: 52,400,000 bytes give "52 MB". Zero means that no figure was taken.
std::string Bytes(long long b) { return b > 0 ? Fixed(static_cast<double>(b) / 1e6, 0) + " MB" : "–"; }

}  // namespace

std::string Format(Unit unit, double v) {
  if (std::isnan(v)) return "–";
  switch (unit) {
    case Unit::Bytes:
      return Bytes(static_cast<long long>(v));
    case Unit::CpuSeconds:
      return Fixed(v, 2) + " s CPU";
    case Unit::Processor:
      // Borrows the scaling of wall seconds, so 0.0042 becomes "4.2 ms CPU".
      return Format(Unit::Seconds, v) + " CPU";
    case Unit::Count:
      return Fixed(v, v == std::floor(v) ? 0 : 2);
    case Unit::Seconds:
      break;
  }
  // The unit follows the size: 0.0004 gives "400 µs", 0.0042 "4.2 ms", 0.042 "42 ms" and 1.5 "1.50
  // s".
  if (v < 0.001) return Fixed(v * 1e6, 0) + " µs";
  if (v < 1) return Fixed(v * 1e3, v < 0.01 ? 1 : 0) + " ms";
  return Fixed(v, 2) + " s";
}

std::string Verdict(const Row& r) {
  // The order matters: a run that timed out may have no value either, and must not pass as merely
  // "not measured".
  if (r.timedOut) return "not met: timed out";
  if (std::isnan(r.value)) return "not measured";
  if (r.stub) return "stub";
  std::string missed;
  // The first miss brings the "not met: " prefix and later ones a comma, so an empty `missed` at
  // the end means that every target was met.
  auto miss = [&](const std::string& what) { missed += (missed.empty() ? "not met: " : ", ") + what; };
  // Exactly the allowed ratio still passes. A value of 0.30 with a floor of 0.02 and a ratio of 10
  // misses, as 0.30 is above 0.20.
  if (!std::isnan(r.floor) && r.floor > 0 && r.value > r.maxFloorRatio * r.floor)
    miss("> " + Fixed(r.maxFloorRatio, r.maxFloorRatio == std::floor(r.maxFloorRatio) ? 0 : 1) + "× floor");
  if (r.beatPeers)
    for (const PeerFigure& p : r.peers)
      if (!p.timedOut && !std::isnan(p.value) && r.value > r.maxPeerRatio * p.value)
        miss(r.maxPeerRatio == 1 ? "more than " + p.name : "> " + Fixed(r.maxPeerRatio, 2) + "× " + p.name);
  if (!std::isnan(r.limit) && r.value > r.limit) miss("> " + Format(r.unit, r.limit));
  return missed.empty() ? "met" : missed;
}

void PrintTable(std::ostream& out, const std::vector<Row>& rows) {
  out << "| operation | median | floor | × floor | peer | × peer | peak memory | target |\n"
      << "|---|---|---|---|---|---|---|---|\n";
  std::vector<std::string> notes;
  for (const Row& r : rows) {
    std::string peer = "–", peerRatio = "–";
    if (!r.peers.empty()) {
      peer.clear();
      peerRatio.clear();
      for (const PeerFigure& p : r.peers) {
        // Both cells get their separator together, so the n-th ratio always belongs to the n-th
        // peer.
        if (!peer.empty()) peer += "; ", peerRatio += "; ";
        peer += "`" + p.name + "` " + (p.timedOut ? std::string("timed out") : Format(r.unit, p.value)) +
                (p.peak ? ", " + Bytes(p.peak) : "");
        peerRatio += r.timedOut || p.timedOut ? std::string("–") : Ratio(r.value, p.value);
      }
    }
    std::string name = r.operation;
    if (!r.note.empty()) {
      notes.push_back(r.note);
      // The size after the push is the note's number, counted from 1 as in the list below the
      // table.
      name += " [" + std::to_string(notes.size()) + "]";
    }
    out << "| " << name << " | " << (r.timedOut ? std::string("timed out") : Format(r.unit, r.value)) << " | "
        << Format(r.unit, r.floor) << (r.floorName.empty() || std::isnan(r.floor) ? "" : " (" + r.floorName + ")")
        << " | " << (r.timedOut ? std::string("–") : Ratio(r.value, r.floor)) << " | " << peer << " | " << peerRatio
        << " | " << Bytes(r.peak) << " | " << (r.target.empty() ? "" : r.target + ": ") << Verdict(r) << " |\n";
  }
  if (!notes.empty()) out << "\n";
  for (size_t i = 0; i < notes.size(); ++i) out << i + 1 << ". " << notes[i] << "\n";
}

}  // namespace bench
