#pragma once

#include <QtGlobal>

class QPalette;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace charts {

// Whether a window of `palette` is dark: its window colour is.
bool IsDark(const QPalette& palette);

// Draws the chart of `view` in Qt Charts' dark or light theme after the view's palette, now and
// whenever the palette changes (the desktop switched between light and dark), so that a chart
// never stays light on a dark desktop. The theme sets the colours of the series.
void FollowPalette(QChartView& view);

}  // namespace charts
