// What vantora-plot draws of vantora-bench runs.
#pragma once

#include <vector>

#include "bench_run_file.h"
#include "line_chart.h"

namespace vplot {

// One chart per operation the runs measured, against working set with the cache bands of the
// first run that names its caches: bandwidth in GB/s (10^9 bytes per second, best of the runs)
// for read, write, copy and ntwrite with one line per class; latency in ns per load with one line
// per page size, on a logarithmic axis when its figures span a factor of ten or more (L1 and
// memory), so that every level's latency shows. A series of several threads (an all-core run) is dashed in its class's colour.
// Operations come in that order, any others after them in the order first seen.
std::vector<charts::LineChart> RunCharts(const std::vector<BenchRun>& runs);

}  // namespace vplot
