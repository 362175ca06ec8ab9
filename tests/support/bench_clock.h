// The clock the benchmark programs time frames by, and the quantile of their frame times.
#pragma once

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <vector>

namespace vt::testing {

// The calling thread's processor time, in seconds: the client's own work of a frame, which other
// programs on a shared machine change far less than the time on the wall.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The value below which `share` (0 to 1) of `samples` lie; 0 for no samples.
inline double Quantile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<size_t>(share * static_cast<double>(samples.size() - 1))];
}

}  // namespace vt::testing
