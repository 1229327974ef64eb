/*
 * Turns each run that carries a core-to-core matrix into a heat map titled with its processor.
 * Rows and columns are labelled with the processor numbers in the run's order, and the matrix
 * cells, nulls included, are passed through.
 */
#include "core_to_core_chart.h"

namespace vplot {

std::vector<charts::MatrixChart> CoreToCoreCharts(const std::vector<BenchRun>& runs) {
  std::vector<charts::MatrixChart> result;
  for (const BenchRun& run : runs) {
    if (!run.coreToCore) continue;
    std::vector<std::string> labels;
    for (const int cpu : run.coreToCore->cpus) labels.push_back(std::to_string(cpu));
    const std::string title =
        "Core-to-core round trip" + (run.processor.empty() ? std::string() : ", " + run.processor);
    result.push_back(charts::MakeMatrixChart(title, "CPU", "CPU", "ns", labels, labels,
                                             run.coreToCore->roundTripNs));
  }
  return result;
}

}  // namespace vplot
