// One point of a run: every thread maps and touches its own buffer, then all threads run the
// kernel together, released at once, as often as the repeats ask. Each thread's window is timed
// against one clock, so a run whose threads did not in fact run at once is seen and made again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kernels/kernel_table.h"
#include "mapped_buffer.h"
#include "repeats.h"
#include "worker_pool.h"

namespace vbench {

struct PointRequest {
  KernelEntry kernel;
  std::uint64_t bytes;  // each thread's working set; copy splits it into source and destination
  PageSize pages;
  int repeat;
  double minSeconds;  // of every timed run
  // Latency: each timed run goes on along the chase toward a whole cycle up to this long, and
  // the runs walk the cycle at least once (see RepeatPlan).
  double maxChaseSeconds;
  bool wholeCycles;  // latency: every timed run is one whole, uninterrupted cycle
  // Measures the core clock; called on the first thread's processor just before and just after
  // every timed repeat, so a figure is held against the clock it ran at.
  std::function<double()> clockHz;
};

struct PointMeasurement {
  std::string error;  // memory that could not be had; nothing was measured
  // Per run: the longest thread's time (for the chase, its processor time), and the higher of
  // the clocks before and after it; every thread runs `count` passes (or loads).
  Repeats repeats;
  std::uint64_t largePageBytes = 0;  // of all threads' buffers
  // Several threads: timed runs made again because the threads did not run at once (or one
  // took far longer than another), and the processors the threads were seen running on.
  std::size_t retried = 0;
  std::size_t distinctCpus = 0;
};

// Several threads' windows must overlap by this much, and the slowest thread take at most this
// many times the fastest one's time, for a run to count as theirs together.
constexpr double kMinOverlap = 0.9;
constexpr double kMaxThreadSpread = 2.0;
constexpr int kRetries = 3;

PointMeasurement measurePoint(WorkerPool& pool, const PointRequest& request);

}  // namespace vbench
