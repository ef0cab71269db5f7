// One row per operation, the verdict against its targets, and the table they make.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Harness.h"

namespace bench {

// Processor: processor seconds shown like wall seconds, with "CPU" after them. Count: a plain number.
enum class Unit { Seconds, Bytes, CpuSeconds, Processor, Count };

struct PeerFigure {
  std::string name;
  double value = kNone;  // in the row's unit
  long long peak = 0;
  bool timedOut = false;
};

struct Row {
  std::string operation;
  Unit unit = Unit::Seconds;
  double value = kNone;   // median seconds, resident bytes, or processor seconds
  double floor = kNone;   // the same unit; for memory the file's size
  std::string floorName;  // what the floor does, in a word or two
  std::vector<PeerFigure> peers;
  long long peak = 0;         // peak resident bytes of the editor during the operation
  double maxFloorRatio = 10;  // target: at most this many times the floor
  double limit = kNone;       // target: at most this value, where one is set
  bool stub = false;          // the command did none of its work
  bool timedOut = false;      // a run did not finish within its time
  bool beatPeers = true;      // target: no more than each peer
  double maxPeerRatio = 1;    // with beatPeers: at most this share of each peer's figure
  std::string target;         // the targets in words, shown before the verdict
  std::string note;
};

// "met", or what was missed.
std::string Verdict(const Row& row);
std::string Format(Unit unit, double value);
// A Markdown table, with the notes as a numbered list under it.
void PrintTable(std::ostream& out, const std::vector<Row>& rows);

}  // namespace bench
