#include "repeats.h"

#include <algorithm>
#include <cmath>

namespace vbench {
namespace {

std::uint64_t roundUp(std::uint64_t value, std::uint64_t unit) {
  return (value + unit - 1) / unit * unit;
}

}  // namespace

Repeats measureRepeats(const TimedRun& run, const RepeatPlan& plan) {
  const std::uint64_t unit = plan.unit;
  Repeats repeats;
  repeats.count = unit;
  double seconds = 0;
  for (;;) {
    seconds = run(repeats.count, false).seconds;
    if (seconds >= plan.minSeconds) break;
    // Aim a little past the goal so the next run usually reaches it; grow at least twofold and
    // at most a thousandfold, as a run too short to time says little about its rate.
    const double factor =
        seconds > 0 ? std::clamp(1.25 * plan.minSeconds / seconds, 2.0, 1000.0) : 1000.0;
    const std::uint64_t units = std::uint64_t(std::ceil(double(repeats.count / unit) * factor));
    repeats.count = units * unit;
  }
  std::uint64_t runs = std::uint64_t(plan.repeat);
  if (plan.cycle > 0) {
    const std::uint64_t cycle = roundUp(plan.cycle, unit);
    if (plan.wholeCycles) {
      repeats.count = cycle;
    } else {
      const double longest =
          seconds > 0 ? double(repeats.count) * plan.maxRunSeconds / seconds : double(cycle);
      const std::uint64_t reach = roundUp(std::uint64_t(std::min(double(cycle), longest)), unit);
      repeats.count = std::max(repeats.count, reach);
      runs = std::max(runs, (cycle + repeats.count - 1) / repeats.count);
    }
  }
  for (std::uint64_t i = 0; i < runs; ++i) repeats.runs.push_back(run(repeats.count, true));
  return repeats;
}

}  // namespace vbench
