/*
 * Ranks processor models in one test from individual figures. Figures are grouped by processor and
 * then by machine. Each machine is reduced to its median, and the processor's median and quartiles
 * are taken over those machine medians.
 */
#include "rankings.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace results_server {

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // The position is q times (n-1). For {1, 2, 3, 4} and q = 0.25 the position is 0.75, which gives
  // 1 + (2 - 1) * 0.75 = 1.75; the median of the same values is 2.5.
  const double position = q * static_cast<double>(values.size() - 1);
  const std::size_t below = static_cast<std::size_t>(position);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  const double fraction = position - static_cast<double>(below);
  return values[below] + (values[above] - values[below]) * fraction;
}

double Median(std::vector<double> values) { return Quantile(std::move(values), 0.5); }

std::vector<Ranking> RankProcessors(std::vector<RankedFigure> figures, bool lowerIsBetter) {
  // Both maps are ordered, so processors are visited by name and each machine id gathers all of
  // its figures.
  std::map<std::string, std::map<std::int64_t, std::vector<double>>> byProcessor;
  for (RankedFigure& figure : figures) {
    byProcessor[std::move(figure.processor)][figure.machine].push_back(figure.value);
  }
  std::vector<Ranking> rankings;
  for (auto& [processor, machines] : byProcessor) {
    Ranking ranking;
    ranking.processor = processor;
    std::vector<double> machineMedians;
    for (auto& [machine, values] : machines) {
      ranking.results += static_cast<std::int64_t>(values.size());
      machineMedians.push_back(Median(std::move(values)));
    }
    ranking.machines = static_cast<std::int64_t>(machineMedians.size());
    ranking.median = Median(machineMedians);
    ranking.lowQuartile = Quantile(machineMedians, 0.25);
    ranking.highQuartile = Quantile(machineMedians, 0.75);
    rankings.push_back(std::move(ranking));
  }
  std::sort(rankings.begin(), rankings.end(), [lowerIsBetter](const Ranking& a, const Ranking& b) {
    if (a.median != b.median) return lowerIsBetter ? a.median < b.median : a.median > b.median;
    return a.processor < b.processor;
  });
  return rankings;
}

}  // namespace results_server
