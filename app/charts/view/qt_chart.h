#pragma once

#include "bar_chart.h"
#include "chart_colours.h"
#include "curve_chart.h"
#include "line_chart.h"

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace charts {

// A Qt chart of the model, owned by the caller. Curves: one line with markers per series, dashed
// for a comparison basis; the working-set axis labelled at powers of two along the bottom; the
// cache bands shaded behind the curves and named along the top; a legend of the series.
QChart* NewQtChart(const LineChart& model, Shade shade);

// Curves of figures against figures on two linear axes, each with markers, and the marked points
// as squares named in the legend.
QChart* NewQtChart(const CurveChart& model, Shade shade);

// Grouped bars: one bar colour per set, the categories along the bottom.
QChart* NewQtChart(const BarChart& model, Shade shade);

}  // namespace charts
