#include "curve_chart.h"

#include <gtest/gtest.h>

namespace charts {
namespace {

TEST(CurveChart, FitsBothAxesToTheCurvesAndTheMarks) {
  const CurveChart chart = MakeCurveChart(
      "Loaded latency", "Bandwidth (GB/s)", "Latency (ns)",
      {{"Reads", 0, LineStyle::Solid, {{0, 105}, {12.5, 130}, {38, 210}}}},
      {{"Other cores idle: 240.0 ns", 1, {0, 240}}});
  EXPECT_EQ(chart.series.size(), 1u);
  EXPECT_EQ(chart.marks.front().label, "Other cores idle: 240.0 ns");
  EXPECT_DOUBLE_EQ(chart.x.top, 50);   // above 38 GB/s
  EXPECT_DOUBLE_EQ(chart.y.top, 300);  // above the mark's 240 ns, not only the curve's 210
}

}  // namespace
}  // namespace charts
