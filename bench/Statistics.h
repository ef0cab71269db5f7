// The one median and the one pause of every measurement, the benchmark program's and the
// document's own timings alike (header only: the timings build without the benchmark's harness).
#pragma once

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>
#include <vector>

namespace bench {

inline constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The value below which a share `p` (0 to 1) of the values lie, between the two nearest ranks;
// kNone for no values.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return kNone;
  std::sort(values.begin(), values.end());
  const double at = std::clamp(p, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  if (below + 1 >= values.size()) return values.back();
  return values[below] + (at - static_cast<double>(below)) * (values[below + 1] - values[below]);
}

// The middle value, or the mean of the two middle ones.
inline double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

inline void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace bench
