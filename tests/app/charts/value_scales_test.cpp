// The logarithmic value axis and the heat map's colour scale.
#include <gtest/gtest.h>

#include "line_chart.h"
#include "log_steps.h"
#include "matrix_chart.h"

namespace charts {
namespace {

std::vector<std::string> Labels(const std::vector<ValueTick>& ticks) {
  std::vector<std::string> labels;
  for (const ValueTick& tick : ticks) labels.push_back(tick.label);
  return labels;
}

using Strings = std::vector<std::string>;

TEST(LogSteps, RunFromTheOneTwoFiveNumberBelowTheLowestToTheOneAboveTheHighest) {
  const struct {
    double lowest, highest, from, to;
    Strings labels;
  } cases[] = {
      {1.1, 175, 1, 200, {"1", "2", "5", "10", "20", "50", "100", "200"}},
      {0.7, 4.2, 0.5, 5, {"0.5", "1", "2", "5"}},
      {2, 2, 2, 5, {"2", "5"}},  // one figure on a 1-2-5 number reaches to the next
      {100, 250, 100, 500, {"100", "200", "500"}},
      {0, 10, 1, 10, {"1", "2", "5", "10"}},  // nothing to show on a logarithm
  };
  for (const auto& c : cases) {
    const LogSteps steps = LogStepsAround(c.lowest, c.highest);
    EXPECT_DOUBLE_EQ(steps.from, c.from) << c.lowest;
    EXPECT_DOUBLE_EQ(steps.to, c.to) << c.highest;
    EXPECT_EQ(Labels(steps.ticks), c.labels) << c.lowest;
  }
}

TEST(LineChart, TakesTheLogarithmicAxisAroundItsPositiveFigures) {
  const LineChart chart = MakeLineChart(
      "Latency", "ns per load",
      {{"4K pages", 0, LineStyle::Solid, {{1024, 1.1}, {1 << 20, 4}, {1 << 28, 160}}}}, {},
      ValueScale::Logarithmic);
  EXPECT_EQ(chart.scale, ValueScale::Logarithmic);
  EXPECT_DOUBLE_EQ(chart.logValues.from, 1);
  EXPECT_DOUBLE_EQ(chart.logValues.to, 200);
  // A chart made without the option keeps the linear axis from 0.
  EXPECT_EQ(MakeLineChart("Read", "GB/s", {}, {}).scale, ValueScale::Linear);
}

TEST(ColourScale, SpansTheFiguresInRoundStepsAndGivesRoomToFiguresThatHardlyDiffer) {
  const struct {
    double lowest, highest, from, to;
    Strings labels;
  } cases[] = {
      {18, 215, 0, 250, {"0", "50", "100", "150", "200", "250"}},
      {42.5, 61.3, 40, 65, {"40", "45", "50", "55", "60", "65"}},
      {85.2, 85.2, 80, 90, {"80", "82", "84", "86", "88", "90"}},  // two cores: one figure
  };
  for (const auto& c : cases) {
    const ColourScale scale = ColourScaleAround(c.lowest, c.highest);
    EXPECT_DOUBLE_EQ(scale.from, c.from) << c.lowest;
    EXPECT_DOUBLE_EQ(scale.to, c.to) << c.highest;
    EXPECT_EQ(Labels(scale.ticks), c.labels) << c.lowest;
    EXPECT_GT(ScaleFraction(scale, c.highest), ScaleFraction(scale, c.lowest) - 1e-12);
  }
  const ColourScale one = ColourScaleAround(85.2, 85.2);
  EXPECT_NEAR(ScaleFraction(one, 85.2), 0.5, 0.05);
  EXPECT_EQ(ScaleFraction(one, 1000), 1);
  EXPECT_EQ(ScaleFraction(one, -5), 0);
}

TEST(MatrixChart, WritesEachFigureAndLeavesCellsWithoutOneEmpty) {
  const MatrixChart chart = MakeMatrixChart(
      "Round trip", "CPU", "CPU", "ns", {"0", "1", "2"}, {"0", "1", "2"},
      {{std::nullopt, 85.24, 4.56}, {85.24, std::nullopt, 142.7}, {4.56}});  // a short row
  ASSERT_EQ(chart.cells.size(), 3u);
  ASSERT_EQ(chart.cells[2].size(), 3u);
  EXPECT_EQ(chart.texts[0], (Strings{"", "85", "4.6"}));
  EXPECT_EQ(chart.texts[1], (Strings{"85", "", "143"}));
  EXPECT_EQ(chart.texts[2], (Strings{"4.6", "", ""}));
  EXPECT_LE(chart.scale.from, 4.56);
  EXPECT_GE(chart.scale.to, 142.7);
}

TEST(MatrixLayout, WritesFiguresWhileTheyFitAndLabelsOnlySomeOfManyProcessors) {
  // Two cores in a 600 x 400 area: big cells, every figure and label.
  const MatrixLayout two = LayOutMatrix(2, 2, 600, 400, 30, 8, 14);
  EXPECT_DOUBLE_EQ(two.cell, 200);
  EXPECT_TRUE(two.figures);
  EXPECT_EQ(two.labelStride, 1);
  // 64 cores: 6-pixel cells hold no figure; a label every fourth processor keeps them apart.
  const MatrixLayout many = LayOutMatrix(64, 64, 600, 400, 30, 16, 14);
  EXPECT_DOUBLE_EQ(many.cell, 6.25);
  EXPECT_FALSE(many.figures);
  EXPECT_EQ(many.labelStride, 4);
  EXPECT_GE(many.labelStride * many.cell, 14 * 1.2);
  // Cells just too narrow for the widest figure.
  EXPECT_FALSE(LayOutMatrix(16, 16, 500, 500, 30, 16, 14).figures);  // 31.25 < 30 + 4
  EXPECT_TRUE(LayOutMatrix(8, 8, 500, 500, 30, 16, 14).figures);
}

}  // namespace
}  // namespace charts
