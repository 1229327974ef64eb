/*
 * Turns a stored result into line-chart models for its bandwidth figures. A Full Test result gets
 * a reading chart and a writing chart, built from the catalogue's block tests. Every other kind
 * gets one chart built from its bench points. Both paths pass the machine's cache sizes through
 * Caches, and a chart that ends up with no curve is left out, so the list may be empty.
 */
#include "result_chart.h"

#include <algorithm>
#include <map>

#include "figure_catalogue.h"

namespace results_server {
namespace {

// Without machine details, or for a level the machine does not report, the size passed is 0.
charts::CacheSizes Caches(const StoredResult& result) {
  charts::CacheSizes caches;
  if (result.machine) {
    caches.level1 = static_cast<double>(result.machine->l1dBytes.value_or(0));
    caches.level2 = static_cast<double>(result.machine->l2Bytes.value_or(0));
    caches.level3 = static_cast<double>(result.machine->l3Bytes.value_or(0));
  }
  return caches;
}

std::vector<charts::LineChart> FullTestCharts(const StoredResult& result) {
  std::vector<charts::LineChart> charts;
  for (const bool read : {true, false}) {
    std::vector<charts::LineSeries> series;
    // Incremented for every family, drawn or not, so each family keeps the same colour in both
    // charts.
    int colour = 0;
    for (const Family& family : kFamilies) {
      charts::LineSeries line{family.title, colour++, charts::LineStyle::Solid, {}};
      for (const int kb : kBlockKilobytes) {
        const std::string test = CacheTestName(family, read, kb);
        // Linear search for each family and block size; a test the result lacks just leaves that
        // point out of the curve.
        const auto figure = std::find_if(result.figures.begin(), result.figures.end(),
                                         [&](const Figure& f) { return f.test == test; });
        // The x value is the block size in bytes, and the figure is divided by 1e9 for the GB/s
        // axis.
        if (figure != result.figures.end()) line.points.push_back({kb * charts::kKiB, figure->value / 1e9});
      }
      if (!line.points.empty()) series.push_back(std::move(line));
    }
    if (!series.empty()) {
      charts.push_back(charts::MakeLineChart(read ? "Reading" : "Writing", "GB/s", std::move(series),
                                             Caches(result)));
    }
  }
  return charts;
}

std::vector<charts::LineChart> BenchCharts(const StoredResult& result) {
  std::map<std::string, charts::LineSeries> byName;
  for (const BenchPoint& point : result.points) {
    // Points measured in nanoseconds are skipped, since this chart's axis is GB/s.
    if (point.nanoseconds) continue;
    // Points of each core type of a hybrid processor are curves of their own.
    const std::string name = point.instructionClass + " " + point.operation +
                             (point.threads == 1 ? "" : ", " + std::to_string(point.threads) + " threads") +
                             (point.coreType.empty() ? "" : " (" + point.coreType + ")");
    // Points that share a name gather into one series, and the map's name order fixes the colour
    // order.
    charts::LineSeries& line = byName[name];
    line.name = name;
    line.points.push_back({static_cast<double>(point.bytes), point.median / 1e9});
  }
  std::vector<charts::LineSeries> series;
  int colour = 0;
  for (auto& [name, line] : byName) {
    if (line.points.size() < 2) continue;  // a single working set draws no curve
    std::sort(line.points.begin(), line.points.end(),
              [](const charts::ChartPoint& a, const charts::ChartPoint& b) { return a.bytes < b.bytes; });
    line.colour = colour++;
    series.push_back(std::move(line));
  }
  if (series.empty()) return {};
  return {charts::MakeLineChart("Bandwidth (median)", "GB/s", std::move(series), Caches(result))};
}

}  // namespace

std::vector<charts::LineChart> ResultCharts(const StoredResult& result) {
  return result.summary.kind == "full-test" ? FullTestCharts(result) : BenchCharts(result);
}

}  // namespace results_server
