#pragma once

#include <string>
#include <vector>

#include "bar_chart.h"
#include "line_chart.h"

namespace charts {

// A chart's figures as a table, for a screen reader and for people who want the numbers: one row
// per working set or category, one column per series; an empty cell where a series has no point.
struct FigureTable {
  std::string corner;                // the heading of the row headings' column
  std::vector<std::string> columns;  // series names, each with the unit ("Integer read (GB/s)")
  std::vector<std::string> rows;     // "1 KB", "1.5 KB"... or "Copy", "Scale"...
  std::vector<std::vector<std::string>> cells;  // [row][column]
};

// Every working set of any series, smallest first.
FigureTable TableOf(const LineChart& chart);
FigureTable TableOf(const BarChart& chart);

// A figure with two decimals ("12.34").
std::string FigureText(double value);

}  // namespace charts
