// The chart of a --core-to-core run.
#pragma once

#include <vector>

#include "bench_run_file.h"
#include "matrix_chart.h"

namespace vplot {

// One heat map per run with a core-to-core matrix, titled with its processor: a row and a column
// per processor, each cell the round trip between the two in ns.
std::vector<charts::MatrixChart> CoreToCoreCharts(const std::vector<BenchRun>& runs);

}  // namespace vplot
