/*
 * Checks how figures from many results become one ranking row per processor. RankProcessors first
 * reduces each machine to the median of its own figures, so a machine that submits often counts
 * once. It then takes the median and quartiles over those machine values. Rows are ordered highest
 * first, or lowest first when the second argument is true.
 */
#include <gtest/gtest.h>

#include "rankings.h"

namespace results_server {
namespace {

TEST(Rankings, EachMachineCountsOnceByItsMedian) {
  // Machine 1 submitted five times, machine 2 and 3 once each: the model's median is the middle
  // machine, not the middle result.
  const std::vector<RankedFigure> figures = {
      {"A", 1, 10}, {"A", 1, 10}, {"A", 1, 10}, {"A", 1, 11}, {"A", 1, 90},
      {"A", 2, 20}, {"A", 3, 40},
      {"B", 4, 100}, {"B", 5, 200},
  };
  // Machine 1's values 10,10,10,11,90 give 10, so A ranks the machine values 10,20,40: median 20,
  // and quartiles 15 and 30 by interpolation. B's 100 and 200 give 150, 125 and 175, so B ranks
  // first.
  const std::vector<Ranking> rankings = RankProcessors(figures, false);
  ASSERT_EQ(rankings.size(), 2u);
  EXPECT_EQ(rankings[0].processor, "B");
  EXPECT_DOUBLE_EQ(rankings[0].median, 150);
  EXPECT_EQ(rankings[0].machines, 2);
  EXPECT_EQ(rankings[0].results, 2);
  EXPECT_DOUBLE_EQ(rankings[0].lowQuartile, 125);
  EXPECT_DOUBLE_EQ(rankings[0].highQuartile, 175);
  EXPECT_EQ(rankings[1].processor, "A");
  EXPECT_DOUBLE_EQ(rankings[1].median, 20);
  EXPECT_EQ(rankings[1].machines, 3);
  EXPECT_EQ(rankings[1].results, 7);
  EXPECT_DOUBLE_EQ(rankings[1].lowQuartile, 15);
  EXPECT_DOUBLE_EQ(rankings[1].highQuartile, 30);
}

TEST(Rankings, LatencyRanksTheLowestFirst) {
  const std::vector<Ranking> rankings =
      RankProcessors({{"slow", 1, 90}, {"fast", 2, 1.1}, {"middle", 3, 4}}, true);
  ASSERT_EQ(rankings.size(), 3u);
  EXPECT_EQ(rankings[0].processor, "fast");
  EXPECT_EQ(rankings[2].processor, "slow");
}

TEST(Rankings, MedianAndQuantiles) {
  // Empty input gives 0. An even count averages the two middle values after sorting, so {4,1,3,2}
  // gives 2.5.
  EXPECT_DOUBLE_EQ(Median({}), 0);
  EXPECT_DOUBLE_EQ(Median({3}), 3);
  EXPECT_DOUBLE_EQ(Median({4, 1, 3, 2}), 2.5);
  EXPECT_DOUBLE_EQ(Quantile({1, 2, 3, 4, 5}, 0.25), 2);
  // The position is q times (n-1), interpolated: 0.75 on {1,2} lands three quarters of the way, at
  // 1.75.
  EXPECT_DOUBLE_EQ(Quantile({1, 2}, 0.75), 1.75);
}

}  // namespace
}  // namespace results_server
