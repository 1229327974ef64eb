/*
 * Checks the working-set axis of the line charts: SizeText and ShortSizeText name byte counts,
 * SizeAxisUpTo spans 1 KB to a power of two with thinned ticks, CacheBands shades the cache levels
 * along it, and MakeLineChart fits both axes to its series and adds the bands.
 */
#include "line_chart.h"

#include <gtest/gtest.h>

namespace charts {
namespace {

// 1024 times kKiB; 32 * kMiB is the largest block size, 32768 Kb.
constexpr double kMiB = 1024 * kKiB;

// Sizes below 1 KB stay in bytes; above, the largest unit in which the size is at least 1, with up
// to two decimals: 1536 is 1.5 KB and 32768 KB is 32 MB.
TEST(SizeText, NamesAWorkingSetInTheLargestWholeBinaryUnit) {
  const std::pair<double, const char*> cases[] = {
      {512, "512 B"},         {kKiB, "1 KB"},         {1536, "1.5 KB"},   {48 * kKiB, "48 KB"},
      {768 * kKiB, "768 KB"}, {kMiB, "1 MB"},         {32 * kMiB, "32 MB"}, {1.25 * kMiB, "1.25 MB"},
      {1024 * kMiB, "1 GB"},  {32768 * kKiB, "32 MB"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(SizeText(bytes), text) << bytes;
  }
}

TEST(SizeText, HasAShortFormForAxisLabels) {
  EXPECT_EQ(ShortSizeText(kKiB), "1K");
  EXPECT_EQ(ShortSizeText(1536), "1.5K");
  EXPECT_EQ(ShortSizeText(32 * kMiB), "32M");
  EXPECT_EQ(ShortSizeText(1024 * kMiB), "1G");
  EXPECT_EQ(ShortSizeText(512), "512");
}

TEST(SizeAxis, RunsFromOneKilobyteToThePowerOfTwoHoldingTheLargestSize) {
  const SizeAxis blocks = SizeAxisUpTo(32 * kMiB);  // the program's 16 block sizes
  EXPECT_EQ(blocks.from, kKiB);
  EXPECT_EQ(blocks.to, 32 * kMiB);
  // One tick per power of two from 1K to 32M, 2^0 to 2^15 KB: 16 ticks, the tenth 512K.
  ASSERT_EQ(blocks.ticks.size(), 16u);
  EXPECT_EQ(blocks.ticks.front().label, "1K");
  EXPECT_EQ(blocks.ticks[9].label, "512K");
  EXPECT_EQ(blocks.ticks.back().label, "32M");

  // A sweep ending at a midpoint reaches the next power of two.
  EXPECT_EQ(SizeAxisUpTo(384 * kMiB).to, 512 * kMiB);
  // A single 1 KB point still spans a doubling.
  EXPECT_EQ(SizeAxisUpTo(kKiB).to, 2 * kKiB);
}

// 1K to 1G is 21 powers; with no limit given every second one is kept, 1K, 4K, ... 1G, 11 ticks,
// and a limit of 6 keeps every fourth, 1K, 16K, ... 1G.
TEST(SizeAxis, LabelsEverySecondOrFourthPowerWhenThereAreTooMany) {
  const SizeAxis sweep = SizeAxisUpTo(1024 * kMiB);  // 21 powers of two
  ASSERT_EQ(sweep.ticks.size(), 11u);
  EXPECT_EQ(sweep.ticks[1].label, "4K");
  EXPECT_EQ(sweep.ticks.back().label, "1G");
  EXPECT_EQ(SizeAxisUpTo(1024 * kMiB, 6).ticks.size(), 6u);
}

// One machine: its cache sizes, the largest working set the axis must hold, and the bands
// expected.
struct BandsCase {
  const char* what;
  CacheSizes caches;
  double axisTo;
  std::vector<Band> bands;
};

class CacheBandsTest : public testing::TestWithParam<BandsCase> {};

TEST_P(CacheBandsTest, ShadeTheLevelsUpToTheirSizes) {
  const BandsCase& c = GetParam();
  const std::vector<Band> bands = CacheBands(c.caches, SizeAxisUpTo(c.axisTo));
  ASSERT_EQ(bands.size(), c.bands.size()) << c.what;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    EXPECT_EQ(bands[i].label, c.bands[i].label) << c.what;
    EXPECT_EQ(bands[i].from, c.bands[i].from) << c.what << " " << bands[i].label;
    EXPECT_EQ(bands[i].to, c.bands[i].to) << c.what << " " << bands[i].label;
  }
}

// Each level's band runs from the end of the last known level, 1 KB for L1, to its own size, cut
// at the axis end; a zero level is skipped, and a Memory band fills from the last level to the
// axis end only when room is left.
INSTANTIATE_TEST_SUITE_P(
    Machines, CacheBandsTest,
    testing::Values(
        BandsCase{"desktop, L3 below the largest block",
                  {32 * kKiB, 1 * kMiB, 8 * kMiB},
                  32 * kMiB,
                  {{"L1", kKiB, 32 * kKiB},
                   {"L2", 32 * kKiB, kMiB},
                   {"L3", kMiB, 8 * kMiB},
                   {"Memory", 8 * kMiB, 32 * kMiB}}},
        BandsCase{"L3 as large as the axis: no memory band",
                  {48 * kKiB, 2 * kMiB, 32 * kMiB},
                  32 * kMiB,
                  {{"L1", kKiB, 48 * kKiB}, {"L2", 48 * kKiB, 2 * kMiB}, {"L3", 2 * kMiB, 32 * kMiB}}},
        BandsCase{"L3 beyond the axis is cut at its end",
                  {32 * kKiB, 512 * kKiB, 96 * kMiB},
                  16 * kMiB,
                  {{"L1", kKiB, 32 * kKiB}, {"L2", 32 * kKiB, 512 * kKiB}, {"L3", 512 * kKiB, 16 * kMiB}}},
        BandsCase{"no level 3",
                  {32 * kKiB, 256 * kKiB, 0},
                  4 * kMiB,
                  {{"L1", kKiB, 32 * kKiB}, {"L2", 32 * kKiB, 256 * kKiB}, {"Memory", 256 * kKiB, 4 * kMiB}}},
        BandsCase{"level 2 unknown: L3 starts where L1 ends",
                  {32 * kKiB, 0, 4 * kMiB},
                  8 * kMiB,
                  {{"L1", kKiB, 32 * kKiB}, {"L3", 32 * kKiB, 4 * kMiB}, {"Memory", 4 * kMiB, 8 * kMiB}}},
        BandsCase{"no cache known: no bands", {0, 0, 0}, 32 * kMiB, {}}));

// The dashed series' 4 MB point sets the axis end and its 43 the round top of 50; with no L3,
// Memory runs from the 1 MB L2 to 4 MB.
TEST(LineChart, FitsTheAxesToEverySeriesAndAddsTheBands) {
  const LineChart chart = MakeLineChart(
      "Integer", "GB/s",
      {{"Integer read", 0, LineStyle::Solid, {{kKiB, 40}, {64 * kKiB, 30}, {2 * kMiB, 9}}},
       {"Integer read (basis)", 0, LineStyle::Dashed, {{kKiB, 43}, {4 * kMiB, 8}}}},
      {32 * kKiB, 1 * kMiB, 0});
  EXPECT_EQ(chart.sizes.to, 4 * kMiB);
  EXPECT_DOUBLE_EQ(chart.values.top, 50);  // above the basis' 43
  ASSERT_EQ(chart.bands.size(), 3u);
  EXPECT_EQ(chart.bands[2].label, "Memory");
  EXPECT_EQ(chart.bands[2].to, 4 * kMiB);
  EXPECT_EQ(chart.series[1].style, LineStyle::Dashed);
}

}  // namespace
}  // namespace charts
