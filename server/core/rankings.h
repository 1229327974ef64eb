#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace results_server {

// One stored figure of the ranked test: which processor model and machine measured it.
struct RankedFigure {
  std::string processor;
  std::int64_t machine = 0;
  double value = 0;
};

// A processor model's standing in one test. Each machine counts once, by the median of its own
// results, so a machine submitted a hundred times weighs no more than one submitted once.
struct Ranking {
  std::string processor;
  double median = 0;         // median of the per-machine medians
  std::int64_t machines = 0;
  std::int64_t results = 0;
  double lowQuartile = 0;    // the spread: quartiles of the per-machine medians
  double highQuartile = 0;
};

// Rankings per processor model, best first: highest median first, or lowest when
// `lowerIsBetter` (latency); ties by processor name.
std::vector<Ranking> RankProcessors(std::vector<RankedFigure> figures, bool lowerIsBetter);

// The median of values (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> values);
// The quantile q (0 to 1) by linear interpolation between the closest ranks; 0 for none.
double Quantile(std::vector<double> values, double q);

}  // namespace results_server
