/*
 * Computes a value axis from 0 that ends on a round number.
 */
#include "round_steps.h"

#include <cmath>
#include <initializer_list>

namespace charts {

RoundSteps RoundStepsAbove(double highest) {
  if (!(highest > 0) || !std::isfinite(highest)) {
    return {};
  }
  const double top = highest * 1.1;
  const double magnitude = std::pow(10.0, std::floor(std::log10(top / 4)));
  double step = magnitude * 10;
  for (const double multiple : {1.0, 2.0, 2.5, 5.0}) {
    if (top / (multiple * magnitude) <= 5) {
      step = multiple * magnitude;
      break;
    }
  }
  // For 87, top is 95.7 and magnitude is 10. A step of 10 would need 9.57 steps, so the step is
  // 20, giving five steps to 100.
  const double steps = std::ceil(top / step);
  return {steps * step, step, static_cast<int>(steps)};
}

}  // namespace charts
