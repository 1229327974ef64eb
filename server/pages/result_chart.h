#pragma once

#include <vector>

#include "line_chart.h"
#include "stored_result.h"

namespace results_server {

// The bandwidth charts of a result, with the machine's cache levels as bands: for a Full Test the
// block tests' reading and writing curves, one per family; for a vantora-bench run one curve per
// class, operation and thread count of its bandwidth points. None when the result has no such
// figures.
std::vector<charts::LineChart> ResultCharts(const StoredResult& result);

}  // namespace results_server
