/*
 * Builds an x-y curve chart whose axes each run from 0 to a round number above the largest
 * coordinate.
 */
#include "curve_chart.h"

#include <algorithm>

namespace charts {

CurveChart MakeCurveChart(std::string title, std::string xTitle, std::string yTitle,
                          std::vector<CurveSeries> series, std::vector<MarkedPoint> marks) {
  // Both start at 0, so with no points, or only negative ones, each axis falls back to 0 to 1.
  double right = 0;
  double top = 0;
  const auto reach = [&](const CurvePoint& point) {
    right = std::max(right, point.x);
    top = std::max(top, point.y);
  };
  for (const CurveSeries& line : series) {
    for (const CurvePoint& point : line.points) reach(point);
  }
  // Marks count too, which keeps every marked point inside the plot.
  for (const MarkedPoint& mark : marks) reach(mark.at);
  return {std::move(title),  std::move(xTitle),      std::move(yTitle),
          std::move(series), std::move(marks),       RoundStepsAbove(right),
          RoundStepsAbove(top)};
}

}  // namespace charts
