#include "log_steps.h"

#include <cmath>
#include <cstdio>

namespace charts {
namespace {

constexpr double kMultiples[] = {1, 2, 5};

std::string Short(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The 1-2-5 number of decade `power` and `multiple` (0, 1, 2), without the rounding error of
// multiplying by a negative power of ten.
double Step(int power, int multiple) {
  const double step = kMultiples[multiple] * std::pow(10.0, power);
  return std::stod(Short(step));
}

}  // namespace

LogSteps LogStepsAround(double lowest, double highest) {
  if (!(lowest > 0) || !(highest >= lowest) || !std::isfinite(highest)) {
    return {1, 10, {{1, "1"}, {2, "2"}, {5, "5"}, {10, "10"}}};
  }
  LogSteps steps;
  steps.ticks.clear();
  int power = static_cast<int>(std::floor(std::log10(lowest)));
  int multiple = 2;
  while (multiple > 0 && Step(power, multiple) > lowest * (1 + 1e-9)) --multiple;
  while (true) {
    const double value = Step(power, multiple);
    steps.ticks.push_back({value, Short(value)});
    if (value >= highest * (1 - 1e-9)) break;
    if (++multiple == 3) {
      multiple = 0;
      ++power;
    }
  }
  steps.from = steps.ticks.front().value;
  steps.to = steps.ticks.back().value;
  if (steps.ticks.size() == 1) {
    // One figure on a 1-2-5 number: the axis reaches to the next one.
    const double next = Step(multiple == 2 ? power + 1 : power, (multiple + 1) % 3);
    steps.ticks.push_back({next, Short(next)});
    steps.to = next;
  }
  return steps;
}

}  // namespace charts
