/*
 * Builds the working-set charts: one line chart per operation, gathered across all runs, banded
 * with the cache sizes of the first run that has any. Operations come in the table's order, and
 * unknown ones follow in the order they first appear. Each chart takes only points of the same
 * kind as the operation's first point, bandwidth or latency. ChartOf then groups those points into
 * named lines, colours them by class or page size, dashes the lines of several threads, sorts each
 * line by working set and picks the value scale.
 */
#include "run_charts.h"

#include <algorithm>

namespace vplot {
namespace {

struct OperationInfo {
  const char* op;
  const char* title;
};

constexpr OperationInfo kOperations[] = {{"read", "Read"},
                                         {"write", "Write"},
                                         {"copy", "Copy"},
                                         {"ntwrite", "Non-temporal write"},
                                         {"latency", "Latency of dependent loads"}};

// The index of a class or page size in these tables is its line's colour.
constexpr const char* kClasses[] = {"int64", "sse", "avx2", "avx512"};
constexpr const char* kPages[] = {"4K", "2M", "mixed"};

// Returns the position of name, or N when it is absent, so an unknown class or page size takes
// colour N.
template <std::size_t N>
int IndexIn(const char* const (&names)[N], const std::string& name) {
  const auto at = std::find(std::begin(names), std::end(names), name);
  return static_cast<int>(at - std::begin(names));
}

// A point counts as a bandwidth point when its best_bps is above 0; otherwise it is taken as a
// latency point.
bool IsBandwidth(const RunPoint& point) { return point.bestBps > 0; }

std::string Threads(int threads) {
  return threads > 1 ? ", " + std::to_string(threads) + " threads" : "";
}

// Latency from L1 (about 1 ns) to memory (100 ns and more) on a linear axis leaves the caches'
// figures on its floor; a tenfold span or more goes on the logarithmic one.
charts::ValueScale LatencyScale(const std::vector<const RunPoint*>& points) {
  // Uses only positive latencies: 1.2 ns and 95 ns span more than tenfold and go on the
  // logarithmic scale, while 5 ns and 40 ns stay linear.
  double lowest = 0;
  double highest = 0;
  for (const RunPoint* point : points) {
    if (!(point->nsPerLoad > 0)) continue;
    lowest = lowest == 0 ? point->nsPerLoad : std::min(lowest, point->nsPerLoad);
    highest = std::max(highest, point->nsPerLoad);
  }
  return lowest > 0 && highest >= 10 * lowest ? charts::ValueScale::Logarithmic
                                              : charts::ValueScale::Linear;
}

charts::LineChart ChartOf(const std::string& op, const std::vector<const RunPoint*>& points,
                          const charts::CacheSizes& caches) {
  // points is never empty here, and every point shares the kind of the first, as RunCharts gathers
  // them.
  const bool bandwidth = IsBandwidth(*points.front());
  std::vector<charts::LineSeries> series;
  for (const RunPoint* point : points) {
    const std::string& kind = bandwidth ? point->instructionClass : point->pages;
    // A hybrid processor's core types each get a line of their own.
    const std::string name = (bandwidth ? kind : kind + " pages") + Threads(point->threads) +
                             (point->coreType.empty() ? "" : " (" + point->coreType + ")");
    // Points with the same name join one line, across runs as well, so two runs of avx2 on one
    // thread share a line.
    auto line = std::find_if(series.begin(), series.end(),
                             [&](const charts::LineSeries& s) { return s.name == name; });
    if (line == series.end()) {
      charts::LineSeries added;
      added.name = name;
      added.colour = bandwidth ? IndexIn(kClasses, kind) : IndexIn(kPages, kind);
      added.style = point->threads > 1 ? charts::LineStyle::Dashed : charts::LineStyle::Solid;
      series.push_back(std::move(added));
      line = series.end() - 1;
    }
    line->points.push_back({point->bytes, bandwidth ? point->bestBps / 1e9 : point->nsPerLoad});
  }
  for (charts::LineSeries& line : series) {
    // Each line is sorted by working set for drawing; the stable sort keeps equal sizes in the
    // order they were gathered.
    std::stable_sort(line.points.begin(), line.points.end(),
                     [](const charts::ChartPoint& a, const charts::ChartPoint& b) {
                       return a.bytes < b.bytes;
                     });
  }
  const auto known = std::find_if(std::begin(kOperations), std::end(kOperations),
                                  [&](const OperationInfo& info) { return op == info.op; });
  // An operation missing from the table is titled with its own name.
  const std::string title = known != std::end(kOperations) ? known->title : op;
  const charts::ValueScale scale =
      bandwidth ? charts::ValueScale::Linear : LatencyScale(points);
  return charts::MakeLineChart(title, bandwidth ? "GB/s" : "ns per load", std::move(series),
                               caches, scale);
}

}  // namespace

std::vector<charts::LineChart> RunCharts(const std::vector<BenchRun>& runs) {
  // Bands come from the first run with any cache size; CSV runs have none, and when no run has
  // any, every level stays 0.
  charts::CacheSizes caches;
  for (const BenchRun& run : runs) {
    if (run.caches.level1 > 0 || run.caches.level2 > 0 || run.caches.level3 > 0) {
      caches = run.caches;
      break;
    }
  }
  std::vector<std::string> ops;
  // Known operations come first, in table order, then unknown ones in the order they first appear
  // across runs.
  for (const OperationInfo& info : kOperations) ops.push_back(info.op);
  for (const BenchRun& run : runs) {
    for (const RunPoint& point : run.points) {
      if (std::find(ops.begin(), ops.end(), point.operation) == ops.end()) {
        ops.push_back(point.operation);
      }
    }
  }
  std::vector<charts::LineChart> result;
  for (const std::string& op : ops) {
    std::vector<const RunPoint*> points;
    for (const BenchRun& run : runs) {
      for (const RunPoint& point : run.points) {
        // A chart shows one kind of figure: the kind of the operation's first point.
        if (point.operation == op &&
            (points.empty() || IsBandwidth(point) == IsBandwidth(*points.front())) &&
            (IsBandwidth(point) || point.nsPerLoad > 0)) {
          points.push_back(&point);
        }
      }
    }
    if (!points.empty()) {
      result.push_back(ChartOf(op, points, caches));
    }
  }
  return result;
}

}  // namespace vplot
