/*
 * Checks how loaded-latency runs become curve charts. Each run with a loaded-latency section gives
 * one chart, and each read/write mix in it gives a series of its own colour. A known mix is named
 * in words; an unknown one keeps its raw name. Points plot bandwidth in GB/s against latency, and
 * a mark shows the idle point when the run measured one.
 */
#include "loaded_latency_chart.h"

#include <gtest/gtest.h>

#include "fixture_text.h"

namespace vplot {
namespace {

TEST(LoadedLatencyChart, DrawsACurvePerMixFromIdleToNoPauseWithTheIdlePointMarked) {
  BenchRun run;
  ASSERT_EQ(ReadBenchRun(FixtureText("loaded-latency.json"), run), "");
  // Only the second run carries a loaded-latency section, so the two runs together must give
  // exactly one chart.
  BenchRun points;  // an ordinary run beside it draws no loaded-latency chart
  points.points = {{"sse", "read", 1024, 1, "4K", 1e11, 0, ""}};

  const std::vector<charts::CurveChart> charts = LoadedLatencyCharts({points, run});
  ASSERT_EQ(charts.size(), 1u);
  const charts::CurveChart& chart = charts.front();
  EXPECT_EQ(chart.title, "Loaded latency, AMD EPYC");
  EXPECT_EQ(chart.xTitle, "Bandwidth of the 2 streaming cores, avx2 (GB/s)");
  EXPECT_EQ(chart.yTitle, "Latency on CPU 0, 256 MB (ns)");
  ASSERT_EQ(chart.series.size(), 2u);
  EXPECT_EQ(chart.series[0].name, "Reads");
  EXPECT_EQ(chart.series[1].name, "2 reads : 1 write");
  EXPECT_NE(chart.series[0].colour, chart.series[1].colour);
  ASSERT_EQ(chart.series[0].points.size(), 3u);
  // The first point has zero bandwidth because the other cores are idle. Its 105.2 ns latency is
  // also the height of the idle mark checked below.
  EXPECT_DOUBLE_EQ(chart.series[0].points[0].x, 0);
  EXPECT_DOUBLE_EQ(chart.series[0].points[0].y, 105.2);
  EXPECT_DOUBLE_EQ(chart.series[0].points[2].x, 41);  // GB/s
  EXPECT_DOUBLE_EQ(chart.series[0].points[2].y, 240.25);
  ASSERT_EQ(chart.marks.size(), 1u);
  EXPECT_EQ(chart.marks[0].label, "Other cores idle: 105.2 ns");
  EXPECT_DOUBLE_EQ(chart.marks[0].at.y, 105.2);
  // The x axis tops out at 50, a round value above the 41 GB/s point.
  EXPECT_DOUBLE_EQ(chart.x.top, 50);
  EXPECT_GE(chart.y.top, 301);
}

TEST(LoadedLatencyChart, NamesAMixItDoesNotKnowAsItStands) {
  BenchRun run;
  run.loadedLatency.emplace();
  run.loadedLatency->loadCpus = {1};
  run.loadedLatency->curves = {{"read", {{0, 2e9, 99}}}, {"write_only", {{0, 1e9, 98}}}};
  const std::vector<charts::CurveChart> charts = LoadedLatencyCharts({run});
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].title, "Loaded latency");  // no processor named
  EXPECT_EQ(charts[0].xTitle, "Bandwidth of the 1 streaming core (GB/s)");
  EXPECT_EQ(charts[0].series[1].name, "write_only");
  EXPECT_NE(charts[0].series[1].colour, charts[0].series[0].colour);
  EXPECT_TRUE(charts[0].marks.empty());  // no idle step
}

}  // namespace
}  // namespace vplot
