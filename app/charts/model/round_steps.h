#pragma once

namespace charts {

// A value axis from 0 to `top` in `steps` equal steps of `step`.
struct RoundSteps {
  double top = 1;
  double step = 0.2;
  int steps = 5;
};

// The axis from 0 to a round number above `highest` (with a tenth to spare), in at most five
// steps of 1, 2, 2.5 or 5 times a power of ten, so that its labels read well. Nothing to show (0,
// negative or not a number) gives the axis from 0 to 1.
RoundSteps RoundStepsAbove(double highest);

}  // namespace charts
