// Core-to-core latency: a cache line passed back and forth between two cores, for every pair of
// the cores a run may use. The round trip is two transfers of the line's ownership.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vbench {

struct CoreToCoreMatrix {
  std::vector<int> cpus;
  // roundTripNs[i][j]: nanoseconds of one round trip between cpus[i] and cpus[j], the best of
  // the runs; none on the diagonal and where the pair's threads could not be started or pinned.
  std::vector<std::vector<std::optional<double>>> roundTripNs;
};

// Measures every pair: each run passes the line back and forth for at least `minSeconds`, and
// the best of `repeat` runs counts, as other work only ever slows a run down.
CoreToCoreMatrix measureCoreToCore(const std::vector<int>& cpus, double minSeconds, int repeat);

}  // namespace vbench
