// How long each measurement runs and how often: enough work that the timer's resolution and the
// start of the threads do not matter, found by a calibration whose last run is the warm-up; and
// for the latency chase, enough loads that the timed runs walk its whole cycle.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vbench {

struct RunTime {
  double seconds = 0;
  double clockHz = 0;  // the core clock around the run; 0 where not measured
  // Of several threads: the time all of them ran at once over the longest thread's time, 1 when
  // they ran together throughout.
  double overlap = 1;
};

struct Repeats {
  std::uint64_t count = 0;    // passes (or loads) of every run
  std::vector<RunTime> runs;  // one per repeat
};

// Times `count` passes (or loads); measures the core clock around them when `withClock`.
using TimedRun = std::function<RunTime(std::uint64_t count, bool withClock)>;

struct RepeatPlan {
  std::uint64_t unit = 1;  // counts are multiples of it
  double minSeconds = 0;   // of every run
  int repeat = 1;          // timed runs at least
  // The chase only: the loads of one whole cycle through the working set, 0 otherwise. Since the
  // chase goes on where the previous run stopped, runs of a part of the cycle each sample other
  // lines; they grow toward a whole cycle up to `maxRunSeconds`, and there are as many as it
  // takes to walk the whole cycle once.
  std::uint64_t cycle = 0;
  double maxRunSeconds = 0;
  bool wholeCycles = false;  // every timed run is exactly one cycle, uninterrupted
};

// Raises the count from the unit, always a multiple of it, until one run takes at least the
// minimum; that run is the warm-up. Then makes the timed runs, with the clock.
Repeats measureRepeats(const TimedRun& run, const RepeatPlan& plan);

}  // namespace vbench
