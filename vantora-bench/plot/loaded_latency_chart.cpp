/*
 * Turns each run with a loaded-latency section into a curve chart. Each traffic mix gets one line
 * through its steps, plotting the streaming cores' bandwidth in GB/s against the chase's latency
 * in ns, and the first idle step found is marked. Known mixes take a fixed name and colour from
 * kMixes; others keep their own name and take the colours after them. The axis titles carry the
 * streaming core count, the class, the latency CPU and the buffer size.
 */
#include "loaded_latency_chart.h"

#include <cstdio>
#include <tuple>

#include "line_chart.h"

namespace vplot {
namespace {

struct MixInfo {
  const char* mix;
  const char* name;
};

// The idle point's square in a colour of its own (the palette's amber), apart from the curves
// it sits on.
constexpr int kIdleColour = 4;

// A mix's index in this table is its colour.
constexpr MixInfo kMixes[] = {{"read", "Reads"}, {"read_write_2_1", "2 reads : 1 write"}};

// The mix's name and colour; a mix a later vantora-bench adds keeps its own name and takes the
// next colour.
std::pair<std::string, int> Named(const std::string& mix, int& others) {
  for (std::size_t index = 0; index < std::size(kMixes); ++index) {
    if (mix == kMixes[index].mix) return {kMixes[index].name, static_cast<int>(index)};
  }
  // others counts unknown mixes within one chart, so the first unknown mix takes colour 2 and the
  // next colour 3.
  return {mix, static_cast<int>(std::size(kMixes)) + others++};
}

std::string Cores(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " streaming core" : " streaming cores");
}

}  // namespace

std::vector<charts::CurveChart> LoadedLatencyCharts(const std::vector<BenchRun>& runs) {
  std::vector<charts::CurveChart> result;
  for (const BenchRun& run : runs) {
    if (!run.loadedLatency) continue;
    const LoadedLatencyRun& loaded = *run.loadedLatency;
    std::vector<charts::CurveSeries> series;
    std::vector<charts::MarkedPoint> marks;
    int others = 0;
    for (const LoadedCurve& curve : loaded.curves) {
      charts::CurveSeries line;
      std::tie(line.name, line.colour) = Named(curve.mix, others);
      for (const LoadedStep& step : curve.steps) {
        // Bandwidth in bytes per second divided by 1e9 gives GB/s.
        const charts::CurvePoint point{step.bandwidthBps / 1e9, step.latencyNs};
        line.points.push_back(point);
        // Only the chart's first idle step is marked, whichever curve holds it.
        if (!step.delay && marks.empty()) {
          char label[64];
          // The label is cut short to fit the 64-byte buffer.
          std::snprintf(label, sizeof label, "Other cores idle: %.1f ns", step.latencyNs);
          marks.push_back({label, kIdleColour, point});
        }
      }
      series.push_back(std::move(line));
    }
    const std::string title =
        "Loaded latency" + (run.processor.empty() ? std::string() : ", " + run.processor);
    const std::string xTitle = "Bandwidth of the " + Cores(loaded.loadCpus.size()) +
                               (loaded.instructionClass.empty()
                                    ? std::string()
                                    : ", " + loaded.instructionClass) +
                               " (GB/s)";
    const std::string yTitle = "Latency on CPU " + std::to_string(loaded.latencyCpu) +
                               ", " + charts::SizeText(loaded.bytes) + " (ns)";
    result.push_back(
        charts::MakeCurveChart(title, xTitle, yTitle, std::move(series), std::move(marks)));
  }
  return result;
}

}  // namespace vplot
