#include "core_to_core.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "timer.h"
#include "worker_pool.h"

namespace vbench {
namespace {

// The line passed between the cores, alone in its cache line.
struct alignas(64) Line {
  std::atomic<std::uint64_t> value{0};
};

// Seconds of `trips` round trips between the pool's two threads: the first writes an odd value
// and waits for the second to answer with the next even one.
double timeTrips(WorkerPool& pair, std::uint64_t trips) {
  Line line;
  SpinBarrier start(2);
  double seconds = 0;
  pair.run([&](std::size_t worker) {
    start.arriveAndWait();
    if (worker == 0) {
      const Stopwatch stopwatch;
      for (std::uint64_t trip = 0; trip < trips; ++trip) {
        line.value.store(2 * trip + 1, std::memory_order_release);
        while (line.value.load(std::memory_order_acquire) != 2 * trip + 2) {
          __builtin_ia32_pause();
        }
      }
      seconds = stopwatch.seconds();
    } else {
      for (std::uint64_t trip = 0; trip < trips; ++trip) {
        while (line.value.load(std::memory_order_acquire) != 2 * trip + 1) {
          __builtin_ia32_pause();
        }
        line.value.store(2 * trip + 2, std::memory_order_release);
      }
    }
  });
  return seconds;
}

std::optional<double> roundTripNs(int first, int second, double minSeconds, int repeat) {
  WorkerPool pair({first, second});
  if (!pair.error().empty()) return std::nullopt;
  std::uint64_t trips = 1000;
  while (timeTrips(pair, trips) < minSeconds) trips *= 2;  // the last of these is the warm-up
  double best = timeTrips(pair, trips);
  for (int run = 1; run < repeat; ++run) best = std::min(best, timeTrips(pair, trips));
  return best * 1e9 / double(trips);
}

}  // namespace

CoreToCoreMatrix measureCoreToCore(const std::vector<int>& cpus, double minSeconds, int repeat) {
  CoreToCoreMatrix matrix;
  matrix.cpus = cpus;
  matrix.roundTripNs.assign(cpus.size(), std::vector<std::optional<double>>(cpus.size()));
  for (std::size_t i = 0; i < cpus.size(); ++i) {
    for (std::size_t j = i + 1; j < cpus.size(); ++j) {
      matrix.roundTripNs[i][j] = matrix.roundTripNs[j][i] =
          roundTripNs(cpus[i], cpus[j], minSeconds, repeat);
    }
  }
  return matrix;
}

}  // namespace vbench
