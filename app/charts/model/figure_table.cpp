/*
 * Flattens a line or bar chart into a text table of headings and cells, with figures written to
 * two decimals. A line chart gets one row per distinct working set across all its series, smallest
 * first. A bar chart gets one row per category.
 */
#include "figure_table.h"

#include <algorithm>
#include <cstdio>

namespace charts {

std::string FigureText(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

namespace {

std::string Heading(const std::string& name, const std::string& unit) {
  // Without a unit the heading is just the series name.
  return unit.empty() ? name : name + " (" + unit + ")";
}

}  // namespace

FigureTable TableOf(const LineChart& chart) {
  FigureTable table;
  table.corner = "Working set";
  std::vector<double> sizes;
  for (const LineSeries& line : chart.series) {
    table.columns.push_back(Heading(line.name, chart.valueTitle));
    for (const ChartPoint& point : line.points) {
      sizes.push_back(point.bytes);
    }
  }
  std::sort(sizes.begin(), sizes.end());
  // The sizes are sorted and then deduplicated, so a size measured by several series gives one
  // row.
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  for (const double bytes : sizes) {
    table.rows.push_back(SizeText(bytes));
    std::vector<std::string> row;
    for (const LineSeries& line : chart.series) {
      // Points are matched by exact equality of bytes. The first point of that size fills the
      // cell, and a series without one gets an empty cell.
      const auto point = std::find_if(line.points.begin(), line.points.end(),
                                      [bytes](const ChartPoint& p) { return p.bytes == bytes; });
      row.push_back(point == line.points.end() ? std::string() : FigureText(point->value));
    }
    table.cells.push_back(std::move(row));
  }
  return table;
}

FigureTable TableOf(const BarChart& chart) {
  FigureTable table;
  table.corner = "Test";
  table.rows = chart.categories;
  for (const BarSet& set : chart.sets) {
    table.columns.push_back(Heading(set.name, chart.valueTitle));
  }
  for (std::size_t category = 0; category < chart.categories.size(); ++category) {
    std::vector<std::string> row;
    for (const BarSet& set : chart.sets) {
      // Checked against the set's length, so a set shorter than the category list gives empty
      // cells instead of reading past its end.
      const bool has = category < set.values.size() && set.values[category];
      row.push_back(has ? FigureText(*set.values[category]) : std::string());
    }
    table.cells.push_back(std::move(row));
  }
  return table;
}

}  // namespace charts
