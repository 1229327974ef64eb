// The chart of a --loaded-latency run.
#pragma once

#include <vector>

#include "bench_run_file.h"
#include "curve_chart.h"

namespace vplot {

// One chart per run with a loaded latency, titled with its processor: the chase's latency (ns)
// against the streaming cores' bandwidth (GB/s), a line per traffic mix ("Reads", "2 reads : 1
// write") through its steps from idle to no pause, and the first curve's idle step marked and
// named in the legend with its latency.
std::vector<charts::CurveChart> LoadedLatencyCharts(const std::vector<BenchRun>& runs);

}  // namespace vplot
