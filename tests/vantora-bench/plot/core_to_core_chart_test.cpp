/*
 * Checks that a core-to-core run read from a fixture becomes one matrix chart labelled by CPU
 * number on both axes, with each pair's round trip as cell text and empty text where a pair was
 * not measured.
 */
#include "core_to_core_chart.h"

#include <gtest/gtest.h>

#include "fixture_text.h"

namespace vplot {
namespace {

TEST(CoreToCoreChart, DrawsTheMatrixWithAFigurePerPairAndGapsWhereNoneWasMeasured) {
  BenchRun run;
  ASSERT_EQ(ReadBenchRun(FixtureText("core-to-core.json"), run), "");
  // The empty run beside the fixture must add no chart of its own, so two runs give one chart.
  const std::vector<charts::MatrixChart> charts = CoreToCoreCharts({BenchRun{}, run});
  ASSERT_EQ(charts.size(), 1u);
  const charts::MatrixChart& chart = charts.front();
  EXPECT_EQ(chart.title, "Core-to-core round trip, AMD EPYC");
  EXPECT_EQ(chart.rowTitle, "CPU");
  EXPECT_EQ(chart.unit, "ns");
  EXPECT_EQ(chart.rowLabels, (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(chart.columnLabels, chart.rowLabels);
  EXPECT_EQ(chart.texts[0], (std::vector<std::string>{"", "22", "85", "141"}));
  EXPECT_EQ(chart.texts[1][3], "");  // the pair that was not run
  EXPECT_DOUBLE_EQ(chart.cells[3][0].value(), 140.6);
  EXPECT_LE(chart.scale.from, 21.5);
  EXPECT_GE(chart.scale.to, 140.6);
}

}  // namespace
}  // namespace vplot
