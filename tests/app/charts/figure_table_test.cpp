/*
 * Checks TableOf, which turns a line or bar chart into a text table: a row per working set or bar
 * category, a column per series or set named with its unit, and figures with two decimals.
 */
#include "figure_table.h"

#include <gtest/gtest.h>

namespace charts {
namespace {

// Rows are the union of both series' sizes in ascending order, 1024, 1536 and 2048 bytes; a series
// with no point at a size gets an empty cell, and 79.126 rounds to 79.13.
TEST(FigureTable, HasARowForEveryWorkingSetOfAnySeries) {
  const LineChart chart =
      MakeLineChart("SSE", "GB/s",
                    {{"SSE read", 3, LineStyle::Solid, {{1024, 80.5}, {2048, 79.126}}},
                     {"SSE write", 3, LineStyle::Solid, {{1536, 41}, {2048, 40}}}},
                    {});
  const FigureTable table = TableOf(chart);
  EXPECT_EQ(table.corner, "Working set");
  EXPECT_EQ(table.columns, (std::vector<std::string>{"SSE read (GB/s)", "SSE write (GB/s)"}));
  EXPECT_EQ(table.rows, (std::vector<std::string>{"1 KB", "1.5 KB", "2 KB"}));
  EXPECT_EQ(table.cells, (std::vector<std::vector<std::string>>{
                             {"80.50", ""}, {"", "41.00"}, {"79.13", "40.00"}}));
}

// A nullopt and a set shorter than the categories both leave empty cells; the value axis tops at
// 25, the round top above the largest bar of 20.
TEST(FigureTable, HasARowForEveryBarCategory) {
  const BarChart chart = MakeBarChart("Memory", "GB/s", {"Copy", "Scale", "Add", "Triad"},
                                      {{"Integer", 0, {12.5, 11, std::nullopt, 13}},
                                       {"SSE NT", 5, {20}}});
  const FigureTable table = TableOf(chart);
  EXPECT_EQ(table.rows, (std::vector<std::string>{"Copy", "Scale", "Add", "Triad"}));
  EXPECT_EQ(table.columns, (std::vector<std::string>{"Integer (GB/s)", "SSE NT (GB/s)"}));
  EXPECT_EQ(table.cells[0], (std::vector<std::string>{"12.50", "20.00"}));
  EXPECT_EQ(table.cells[2], (std::vector<std::string>{"", ""}));
  EXPECT_DOUBLE_EQ(chart.values.top, 25);
}

}  // namespace
}  // namespace charts
