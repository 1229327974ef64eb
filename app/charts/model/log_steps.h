#pragma once

#include <string>
#include <vector>

namespace charts {

struct ValueTick {
  double value = 0;
  std::string label;  // as short as it reads exactly: "0.5", "2", "200"
};

// A logarithmic value axis from `from` to `to`, each 1, 2 or 5 times a power of ten, labelled at
// every such number from one to the other: figures from 1 ns to 200 ns share one chart and each
// keeps its own height.
struct LogSteps {
  double from = 1;
  double to = 10;
  std::vector<ValueTick> ticks;
};

// The axis from the 1-2-5 number at or below `lowest` to the one at or above `highest`. Nothing
// to show (a figure that is 0, negative or not a number) gives the axis from 1 to 10.
LogSteps LogStepsAround(double lowest, double highest);

}  // namespace charts
