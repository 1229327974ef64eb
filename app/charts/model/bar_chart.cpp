/*
 * Builds a bar chart, fitting each set to the categories and the value axis to the largest figure.
 */
#include "bar_chart.h"

#include <algorithm>

namespace charts {

BarChart MakeBarChart(std::string title, std::string valueTitle,
                      std::vector<std::string> categories, std::vector<BarSet> sets) {
  double highest = 0;
  for (BarSet& set : sets) {
    // Pads a set with empty values or cuts off its extra values.
    set.values.resize(categories.size());
    for (const std::optional<double>& value : set.values) {
      // Missing figures count as 0, so with no figures the axis runs 0 to 1.
      highest = std::max(highest, value.value_or(0));
    }
  }
  return {std::move(title), std::move(valueTitle), std::move(categories), std::move(sets),
          RoundStepsAbove(highest)};
}

}  // namespace charts
