// Timing by median of repeated runs, memory from /proc, and child processes timed from outside.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Statistics.h"

namespace bench {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start);

// Keeps a computed value alive, so the optimiser cannot drop the work that made it.
inline void Keep(const void* p) { asm volatile("" : : "g"(p) : "memory"); }

struct Memory {
  long long rss = 0;  // resident bytes now (VmRSS)
  long long hwm = 0;  // peak resident bytes (VmHWM)
};
Memory ProcessMemory(pid_t pid);  // 0: this process
// Starts a new peak at the current resident size; false where the kernel refuses.
bool ResetPeak();

// The median of runs, and the highest resident size any timed part reached.
struct Sample {
  double median = kNone;
  long long peak = 0;
};

struct Steps {
  std::function<void()> prepare;  // before each run, not timed
  std::function<void()> run;      // timed
  std::function<void()> finish;   // after each run, not timed
};
Sample Measure(int runs, const Steps& steps);

// A program run with its output sent to a file.
struct Child {
  std::vector<std::string> argv;
  std::string out = "/dev/null";
  std::string dir;               // working directory; "" keeps ours
  std::vector<std::string> env;  // NAME=value added to ours; a NAME alone is taken out of ours
};
struct ChildResult {
  double seconds = kNone;
  long long maxRss = 0;  // bytes
  bool ok = false;       // started and exited with 0
};
pid_t Spawn(const Child& child);  // -1 on failure
ChildResult RunChild(const Child& child);
// Times a program over runs; prepare runs before each start and is not timed.
Sample MeasureChild(int runs, const std::function<void()>& prepare, const Child& child, bool* allOk);

// User plus system processor seconds of a running process (/proc/PID/stat); negative when gone.
double CpuSeconds(pid_t pid);
// A reading of a process's processor time two ways: the run time of each of its threads in
// nanoseconds (/proc/PID/task/*/schedstat), and utime+stime of /proc/PID/stat, which counts in
// clock ticks (10 ms) but keeps the time of threads that have ended.
struct CpuMark {
  double fine = -1;   // seconds; negative where schedstat is missing
  double ticks = -1;  // seconds; negative when the process is gone
};
CpuMark MarkCpu(pid_t pid);
// The processor seconds between two readings: the fine figure, unless threads that ended in
// between make the tick figure larger by more than its rounding.
double CpuBetween(const CpuMark& from, const CpuMark& to);
// The first of the names found on PATH, or "".
std::string FindProgram(const std::vector<std::string>& names);

std::string ReadWholeFile(const std::string& path);
long long FileSize(const std::string& path);  // -1 when missing

}  // namespace bench
