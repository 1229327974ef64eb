/*
 * Checks RoundStepsAbove, which finds a round top above the highest figure, reached in at most
 * five equal round steps, on chosen figures and on a sweep across magnitudes.
 */
#include "round_steps.h"

#include <gtest/gtest.h>

#include <limits>

namespace charts {
namespace {

struct StepsCase {
  double highest;
  double top;
  double step;
  int steps;
};

class RoundStepsTest : public testing::TestWithParam<StepsCase> {};

TEST_P(RoundStepsTest, ReachesARoundTopInAtMostFiveRoundSteps) {
  const StepsCase& c = GetParam();
  const RoundSteps steps = RoundStepsAbove(c.highest);
  EXPECT_DOUBLE_EQ(steps.top, c.top);
  EXPECT_DOUBLE_EQ(steps.step, c.step);
  EXPECT_EQ(steps.steps, c.steps);
}

// Zero, a negative figure and NaN all fall back to a top of 1 in five steps of 0.2.
INSTANTIATE_TEST_SUITE_P(
    Highest, RoundStepsTest,
    testing::Values(StepsCase{100, 125, 25, 5},   // 110 in steps of 20 would be six
                    StepsCase{43.6, 50, 10, 5},   // the level-1 read of a desktop core
                    StepsCase{9, 10, 2, 5},
                    StepsCase{0.7, 0.8, 0.2, 4},  // latency in nanoseconds
                    StepsCase{450, 500, 100, 5},
                    // Nothing to show still gives an axis.
                    StepsCase{0, 1, 0.2, 5}, StepsCase{-3, 1, 0.2, 5},
                    StepsCase{std::numeric_limits<double>::quiet_NaN(), 1, 0.2, 5}));

TEST(RoundSteps, TheTopIsAboveTheHighestFigureForEveryMagnitude) {
  // Multiplying by 1.37 from 0.013 up to 5e12 lands between round numbers at every scale; the top
  // must stay strictly above and steps times step must equal it.
  for (double highest = 0.013; highest < 5e12; highest *= 1.37) {
    const RoundSteps steps = RoundStepsAbove(highest);
    EXPECT_GT(steps.top, highest);
    EXPECT_LE(steps.steps, 5) << highest;
    EXPECT_NEAR(steps.steps * steps.step, steps.top, steps.top * 1e-12);
  }
}

}  // namespace
}  // namespace charts
