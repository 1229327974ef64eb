#pragma once

#include <optional>
#include <string>
#include <vector>

#include "round_steps.h"

namespace charts {

// One group member of every category, in one colour: a family's Copy, Scale, Add and Triad.
struct BarSet {
  std::string name;
  int colour = 0;  // an index into the view's palette
  std::vector<std::optional<double>> values;  // one per category; nothing where none was measured
};

// Grouped bars: for every category one bar per set.
struct BarChart {
  std::string title;
  std::string valueTitle;
  std::vector<std::string> categories;
  std::vector<BarSet> sets;
  RoundSteps values;
};

// The chart with its value axis from 0 above the highest figure.
BarChart MakeBarChart(std::string title, std::string valueTitle,
                      std::vector<std::string> categories, std::vector<BarSet> sets);

}  // namespace charts
