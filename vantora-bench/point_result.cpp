/*
 * Turns the raw timed runs of one point into the Point the outputs show. Each run becomes one
 * figure: nanoseconds per load for the latency chase, or bytes per second of all threads together
 * otherwise. The figures are summarized and the best run is chosen. For several threads the least
 * overlap of any run is kept. A bandwidth run above the core's peak at its own clock makes the
 * point an error; otherwise level-one points get their share of that peak.
 */
#include "point_result.h"

#include <algorithm>
#include <vector>

#include "output_text.h"
#include "run_summary.h"

namespace vbench {
namespace {

// Small pages, or no large-page bytes at all, give "4K". Otherwise each thread's working set is
// rounded up to whole large pages: 1.5 large pages becomes 2, so two threads need 4 large pages'
// worth. "2M" only when the large-page bytes cover that total, otherwise "mixed".
const char* pagesGot(PageSize pages, std::uint64_t bytes, std::size_t threads,
                     std::uint64_t largePageBytes) {
  if (pages == PageSize::Small || largePageBytes == 0) return "4K";
  const std::uint64_t wanted = threads * ((bytes + kLargePage - 1) / kLargePage * kLargePage);
  return largePageBytes >= wanted ? "2M" : "mixed";
}

// Rate and peak are in GB/s (divided by 1e9) and the clock is in GHz, all with two decimals.
std::string aboveThePeak(double bytesPerSecond, double peak, std::size_t threads, double clockHz) {
  return fixed(bytesPerSecond / 1e9, 2) + " GB/s is above the peak of " + std::to_string(threads) +
         (threads == 1 ? " core" : " cores") + ", " + fixed(peak / 1e9, 2) + " GB/s at " +
         fixed(clockHz / 1e9, 2) + " GHz";
}

}  // namespace

Point makePoint(const KernelEntry& kernel, std::uint64_t bytes, PageSize pages,
                const PointMeasurement& measurement, std::size_t threads, const PeakCheck& peak) {
  Point point;
  point.instructionClass = kernel.instructionClass;
  point.operation = kernel.operation;
  point.bytes = bytes;
  point.threads = threads;
  point.pages = pagesGot(pages, bytes, threads, measurement.largePageBytes);

  const Repeats& repeats = measurement.repeats;
  const bool latency = kernel.operation == Operation::Latency;
  std::vector<double> values;
  std::size_t best = 0;
  // Bandwidth example: 2 threads × 1e6 bytes × 1000 passes in 0.1 s gives 2e10 B/s, that is 20
  // GB/s. The best index moves only on a strict improvement, so of equal runs the earliest stays.
  for (const RunTime& run : repeats.runs) {
    values.push_back(latency
                         ? run.seconds * 1e9 / double(repeats.count)
                         : double(threads) * double(bytes) * double(repeats.count) / run.seconds);
    const bool better = latency ? values.back() < values[best] : values.back() > values[best];
    if (better) best = values.size() - 1;
  }
  const RunTime& bestRun = repeats.runs[best];
  point.runs = repeats.runs.size();
  if (threads > 1) {
    // Starts at 1 and keeps the least overlap of all runs, so one poorly overlapped run shows.
    point.overlap = 1.0;
    for (const RunTime& run : repeats.runs) point.overlap = std::min(*point.overlap, run.overlap);
    point.retried = measurement.retried;
    point.distinctCpus = measurement.distinctCpus;
  }
  if (latency) {
    point.nsPerLoad = summarize(values, Better::Lower);
    point.cvHigh = point.nsPerLoad.cv > kCvLimit;
    // Uses the best run's clock: 80 ns at 3e9 Hz is 240 cycles.
    point.cyclesPerLoad = point.nsPerLoad.best * bestRun.clockHz / 1e9;
    point.clockHz = bestRun.clockHz;
    return point;
  }
  point.bytesPerSecond = summarize(values, Better::Higher);
  point.cvHigh = point.bytesPerSecond.cv > kCvLimit;
  // No known peak: no runs are checked and no percentage is given.
  if (peak.bytesPerCycle <= 0) return point;
  // Each run is held against the peak at its own clock: 32 bytes per cycle at 3e9 Hz allows 96e9
  // B/s, so a run at 100e9 B/s is an error. The first such run ends the point without a peak
  // percentage.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double limit = peak.bytesPerCycle * repeats.runs[i].clockHz;
    if (values[i] > limit) {
      point.error = aboveThePeak(values[i], limit, threads, repeats.runs[i].clockHz);
      return point;
    }
  }
  // Non-temporal writes get no percentage of the peak.
  if (peak.levelOne && kernel.operation != Operation::NtWrite) {
    point.clockHz = bestRun.clockHz;
    point.peakPercent = 100 * values[best] / (peak.bytesPerCycle * bestRun.clockHz);
  }
  return point;
}

}  // namespace vbench
