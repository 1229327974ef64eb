#pragma once

#include <string>
#include <vector>

#include "line_chart.h"
#include "round_steps.h"

namespace charts {

struct CurvePoint {
  double x = 0;
  double y = 0;
};

// One curve of figures against figures, in the order measured.
struct CurveSeries {
  std::string name;
  int colour = 0;  // an index into the view's palette
  LineStyle style = LineStyle::Solid;
  std::vector<CurvePoint> points;
};

// A point picked out with a marker of its own, named in the legend ("Other cores idle: 105.2 ns").
struct MarkedPoint {
  std::string label;
  int colour = 0;
  CurvePoint at;
};

// Figures against figures on two linear axes from 0: latency against bandwidth.
struct CurveChart {
  std::string title;
  std::string xTitle;
  std::string yTitle;
  std::vector<CurveSeries> series;
  std::vector<MarkedPoint> marks;
  RoundSteps x;
  RoundSteps y;
};

// The chart with both axes from 0 to a round number above the highest figure of the series and
// the marks.
CurveChart MakeCurveChart(std::string title, std::string xTitle, std::string yTitle,
                          std::vector<CurveSeries> series, std::vector<MarkedPoint> marks);

}  // namespace charts
